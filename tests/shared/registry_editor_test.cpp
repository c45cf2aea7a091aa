// The jump into the registry editor, against an editor window of the editor's classes built here:
// the path is typed into a real tree control and the value's name into a real list control.
#include "shared/registry_editor.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "support/recording_launcher.h"
#include "sys/text.h"

namespace {

// A top-level window with the editor's window class and title, holding a tree view of keys and a
// list view of values, so a jump can be watched through the tree's selection and the list's focus.
class FakeEditor {
 public:
  FakeEditor() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RegEdit_RegEdit";
    // In the second test the class is already registered and this call fails, but creating windows
    // of that class still works.
    RegisterClassW(&wc);
    window = CreateWindowW(L"RegEdit_RegEdit", L"Registry Editor", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                           nullptr, wc.hInstance, nullptr);
    tree = CreateWindowW(WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, 0, 0, 300, 400, window, nullptr,
                         wc.hInstance, nullptr);
    list = CreateWindowW(WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 300, 0, 300, 400, window, nullptr,
                         wc.hInstance, nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    // A report view needs at least one column before its items can show text.
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    HTREEITEM machine = Add(TVI_ROOT, L"HKEY_LOCAL_MACHINE");
    Add(machine, L"SOFTWARE");
    HTREEITEM user = Add(TVI_ROOT, L"HKEY_CURRENT_USER");
    Add(user, L"AppEvents");
    HTREEITEM software = Add(user, L"Software");
    Add(software, L"Classes");
    // Vendor has a child, Deeper, so selecting Vendor shows that the walk stops at the last part
    // of the path instead of going further down.
    Add(Add(software, L"Vendor"), L"Deeper");
    for (const wchar_t* value : {L"(Default)", L"Alpha", L"Beta"}) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      // An index past the end appends, so the values are at indexes 0, 1 and 2 in this order.
      item.iItem = 100;
      item.pszText = const_cast<wchar_t*>(value);
      SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    ShowWindow(window, SW_SHOW);
  }
  ~FakeEditor() { DestroyWindow(window); }

  HTREEITEM Add(HTREEITEM parent, const wchar_t* text) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<wchar_t*>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  std::string SelectedKey() const {
    // TVGN_CARET gives the selected item. With no selection the item is null, the read fails and
    // the buffer stays empty, which the test of a failed start expects.
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[64] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return sys::Narrow(text);
  }
  // Starting from -1 searches from the first item; the result is -1 when no item has focus.
  int FocusedValue() const { return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED)); }

  HWND window, tree, list;
};

TEST(JumpToRegistryKeyTest, TypesTheKeyIntoTheTreeAndTheValueIntoTheList) {
  FakeEditor editor;
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  // Beta is at index 2 of the list, which the focus check below expects.
  shared::JumpToRegistryKey("HKEY_CURRENT_USER\\Software\\Vendor", "Beta");
  ASSERT_EQ(launcher.calls.size(), 1u);
  // The recording launcher only records the call, so the fake window above is the only editor
  // window there is.
  EXPECT_EQ(launcher.calls[0].file, "regedit.exe");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
  EXPECT_EQ(editor.SelectedKey(), "Vendor");
  EXPECT_TRUE(IsWindowVisible(editor.tree));
  EXPECT_EQ(editor.FocusedValue(), 2);
}

TEST(JumpToRegistryKeyTest, GivesUpSilentlyWhenTheEditorDoesNotStart) {
  FakeEditor editor;
  sys::RecordingLauncher launcher;
  // The launcher reports failure, and the fake window must then keep no selection and no focus.
  launcher.succeed = false;
  sys::LauncherScope scope(launcher);
  shared::JumpToRegistryKey("HKEY_CURRENT_USER\\Software\\Vendor", "Beta");
  EXPECT_EQ(editor.SelectedKey(), "");
  EXPECT_EQ(editor.FocusedValue(), -1);
}

}  // namespace
