#include "shared/registry_editor.h"

#include <windows.h>

#include "sys/launcher.h"
#include "sys/text.h"
#include "ui/application.h"

namespace shared {
namespace {

// How long a starting editor is given to show its window (ms).
constexpr DWORD kEditorStartWait = 5000;
// Key messages carry a repeat count of one, as typed keys do (controls ignore a zero one).
constexpr LPARAM kRepeatOnce = 1;

// The first window of a class among the editor's descendants.
HWND FindDescendant(HWND parent, const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    HWND found = nullptr;
  } search{className};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        wchar_t name[64];
        if (GetClassNameW(child, name, 64) && lstrcmpiW(name, s->className) == 0) {
          s->found = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void YieldOnce() {
  Sleep(0);
  ui::App().ProcessMessages();
}

// The tree's type-ahead joins letters typed within its delay into one search text; the letters of
// the next key name must start a search of their own.
void WaitForTypeAheadReset() {
  DWORD until = GetTickCount() + GetDoubleClickTime() + 50;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    Sleep(10);
    ui::App().ProcessMessages();
  }
}

void TypeText(HWND window, std::wstring_view text, bool backslashOpens) {
  for (wchar_t c : text) {
    if (backslashOpens && c == L'\\') {
      SendMessageW(window, WM_KEYDOWN, VK_RIGHT, kRepeatOnce);
      WaitForTypeAheadReset();
    } else {
      SendMessageW(window, WM_CHAR, c, kRepeatOnce);
    }
    YieldOnce();
  }
}

}  // namespace

void JumpToRegistryKey(std::string_view keyText, std::string_view valueName) {
  if (!sys::CurrentLauncher().Start("regedit.exe", SW_SHOWNORMAL)) return;
  // A running editor is found at once; a starting one is waited for a little.
  HWND editor = nullptr;
  for (DWORD start = GetTickCount(); !(editor = FindWindowW(L"RegEdit_RegEdit", nullptr));) {
    if (GetTickCount() - start > kEditorStartWait) return;
    Sleep(20);
    ui::App().ProcessMessages();
  }
  SetForegroundWindow(editor);

  HWND tree = FindDescendant(editor, L"SysTreeView32");
  if (tree) {
    ShowWindow(tree, SW_HIDE);
    SendMessageW(tree, WM_KEYDOWN, VK_HOME, kRepeatOnce);
    TypeText(tree, sys::Widen(keyText), true);
    ShowWindow(tree, SW_SHOW);
  }
  HWND list = FindDescendant(editor, L"SysListView32");
  if (!list) return;
  SetForegroundWindow(list);
  SetFocus(list);
  if (valueName.empty()) return;
  WaitForTypeAheadReset();
  SendMessageW(list, WM_KEYDOWN, VK_HOME, kRepeatOnce);
  TypeText(list, sys::Widen(valueName), false);
}

}  // namespace shared
