#include "support/layout_check.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/text_fit.h"
#include "support/visible_texts.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/graphics.h"
#include "ui/listview.h"
#include "ui/painted.h"
#include "ui/scrollbox.h"

namespace testing_support {
namespace {

constexpr wchar_t kResolutionVariable[] = L"ZARNIK_TEST_PIXELS_PER_INCH";
constexpr int kHighResolution = 144;

std::string ClassName(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return sys::Narrow(name);
}

// "Form1.Panel2.Button1", or the window's class for a window of a control's own (a list's header).
std::string WindowName(HWND hwnd) {
  std::string path;
  for (HWND h = hwnd; h; h = (GetWindowLongW(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
    const ui::Control* c = ui::Control::FromHandle(h);
    std::string part = c ? c->Name() : ClassName(h);
    if (!c) part = '<' + part + '>';
    path = path.empty() ? part : part + "." + path;
  }
  return path;
}

std::string Rect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

RECT InParent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Shown(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// A scrolled container's children may lie beyond its client area, as far as its scroll bars reach.
bool Scrolls(HWND hwnd) { return dynamic_cast<const ui::ScrollBox*>(ui::Control::FromHandle(hwnd)) != nullptr; }

// What the user can bring into a window's client area, in its client coordinates: the area itself, and in
// each direction whose scroll bar shows, the whole range of that bar.
RECT Reach(HWND hwnd) {
  RECT reach{};
  GetClientRect(hwnd, &reach);
  for (auto [bar, object] : {std::pair{SB_HORZ, OBJID_HSCROLL}, std::pair{SB_VERT, OBJID_VSCROLL}}) {
    SCROLLBARINFO shown{};
    shown.cbSize = sizeof shown;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (!GetScrollBarInfo(hwnd, object, &shown) || (shown.rgstate[0] & STATE_SYSTEM_INVISIBLE) ||
        !GetScrollInfo(hwnd, bar, &info) || info.nPage == 0)
      continue;
    LONG& from = bar == SB_HORZ ? reach.left : reach.top;
    LONG& to = bar == SB_HORZ ? reach.right : reach.bottom;
    from = std::min<LONG>(from, info.nMin - info.nPos);
    to = std::max<LONG>(to, info.nMax + 1 - info.nPos);
  }
  return reach;
}

void CheckChildren(HWND parent, std::vector<std::string>& faults) {
  RECT client{};
  GetClientRect(parent, &client);
  RECT reach = Scrolls(parent) ? Reach(parent) : client;
  std::vector<std::pair<HWND, RECT>> shown;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!Shown(child)) continue;
    RECT r = InParent(child);
    std::string where = WindowName(child) + " (" + Rect(r) + " in " + Rect(client) + ")";
    if (r.right <= r.left || r.bottom <= r.top) faults.push_back(where + " has no size");
    RECT inside{};
    IntersectRect(&inside, &r, &reach);
    if (!EqualRect(&inside, &r))
      faults.push_back(where + (Scrolls(parent) ? " lies beyond what its parent scrolls to (" + Rect(reach) + ")"
                                                : " lies outside its parent"));
    for (const auto& [other, bounds] : shown) {
      RECT both{};
      if (IntersectRect(&both, &r, &bounds))
        faults.push_back(where + " overlaps " + WindowName(other) + " (" + Rect(bounds) + ")");
    }
    shown.push_back({child, r});
    CheckChildren(child, faults);
  }
}

// The pixels of a window's client area as one of the layer's painted controls draws them: the background
// alone (erase), or with the control's own picture.
std::vector<DWORD> ClientPixels(HWND hwnd, bool picture) {
  RECT client{};
  GetClientRect(hwnd, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<DWORD> pixels;
  if (bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    if (picture)
      SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    else
      SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    GdiFlush();
    pixels.assign(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + client.right * client.bottom);
    SelectObject(dc, old);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  return pixels;
}

// What a painted container (a panel: its caption, its bevels) draws where a shown child of it lies: the user
// sees a stray piece of it beside the child.
void CheckCoveredPaint(HWND parent, std::vector<std::string>& faults) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (Shown(child)) CheckCoveredPaint(child, faults);
  if (!dynamic_cast<const ui::PaintedControl*>(ui::Control::FromHandle(parent)) || !GetWindow(parent, GW_CHILD)) return;
  RECT client{};
  GetClientRect(parent, &client);
  std::vector<DWORD> background = ClientPixels(parent, false), picture = ClientPixels(parent, true);
  if (background.empty() || background.size() != picture.size()) return;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!Shown(child)) continue;
    RECT covered{}, r = InParent(child);
    if (!IntersectRect(&covered, &r, &client)) continue;
    for (LONG y = covered.top; y < covered.bottom; ++y)
      for (LONG x = covered.left; x < covered.right; ++x) {
        size_t at = static_cast<size_t>(y) * client.right + x;
        if (background[at] == picture[at]) continue;
        faults.push_back(WindowName(parent) + " draws under " + WindowName(child) + " (at " + std::to_string(x) + "," +
                         std::to_string(y) + ")");
        y = covered.bottom;
        break;
      }
  }
}

// Each shown report list with column headers, by name, with the pixels by which its columns together are
// wider than the list (the last ones cut, a horizontal scroll bar shown); 0 when they fit.
void ColumnOverflows(HWND parent, std::map<std::string, int>& lists) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!Shown(child)) continue;
    ColumnOverflows(child, lists);
    LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    if (!dynamic_cast<const ui::ListView*>(ui::Control::FromHandle(child)) || (style & LVS_TYPEMASK) != LVS_REPORT ||
        (style & LVS_NOCOLUMNHEADER))
      continue;
    HWND header = reinterpret_cast<HWND>(SendMessageW(child, LVM_GETHEADER, 0, 0));
    int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    int width = 0;
    for (int column = 0; column < columns; ++column)
      width += static_cast<int>(SendMessageW(child, LVM_GETCOLUMNWIDTH, column, 0));
    // A vertical scroll bar that shows takes its width from the client area already.
    RECT client{};
    GetClientRect(child, &client);
    lists[WindowName(child)] = std::max(0, width - static_cast<int>(client.right));
  }
}

// The lists whose columns fit them at the window's first size at 96 pixels per inch, one line each
// ("<language> <view> <list>"), handed to the run at 144: there they are to fit as well.
constexpr wchar_t kFittingColumnsVariable[] = L"ZARNIK_TEST_FITTING_COLUMNS";

std::set<std::string> FittingColumnsAt96() {
  std::set<std::string> lines;
  DWORD size = GetEnvironmentVariableW(kFittingColumnsVariable, nullptr, 0);
  if (!size) return lines;
  std::wstring text(size, L'\0');
  text.resize(GetEnvironmentVariableW(kFittingColumnsVariable, text.data(), size));
  std::string all = sys::Narrow(text);
  for (size_t from = 0; from < all.size();) {
    size_t end = all.find('\n', from);
    if (end == std::string::npos) end = all.size();
    lines.insert(all.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// A value of the registry that a run changes and puts back afterwards.
class KeptValue {
 public:
  KeptValue(HKEY root, const wchar_t* key, const wchar_t* name) : root_(root), key_(key), name_(name) {
    DWORD data = 0, size = sizeof data;
    if (RegGetValueW(root_, key_, name_, RRF_RT_REG_DWORD, nullptr, &data, &size) == ERROR_SUCCESS) old_ = data;
  }
  ~KeptValue() {
    if (old_)
      Set(*old_);
    else
      RegDeleteKeyValueW(root_, key_, name_);
  }
  KeptValue(const KeptValue&) = delete;
  KeptValue& operator=(const KeptValue&) = delete;
  bool Set(DWORD value) const {
    return RegSetKeyValueW(root_, key_, name_, REG_DWORD, &value, sizeof value) == ERROR_SUCCESS;
  }

 private:
  HKEY root_;
  const wchar_t* key_;
  const wchar_t* name_;
  std::optional<DWORD> old_;
};

// The current test run again in a new process of this executable at that resolution; its exit code.
DWORD RunCurrentTestAt(int pixelsPerInch) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string(test->test_suite_name()) + "." + test->name();
  KeptValue user(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels");
  KeptValue machine(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts",
                    L"LogPixels");
  if (!user.Set(pixelsPerInch) || !machine.Set(pixelsPerInch)) return ERROR_ACCESS_DENIED;
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_color=no --gtest_filter=" + sys::Widen(filter);
  SetEnvironmentVariableW(kResolutionVariable, std::to_wstring(pixelsPerInch).c_str());
  // The run of this one test is no shard: a shard's index would skip it there unless it is the first.
  std::vector<std::pair<const wchar_t*, std::wstring>> shard;
  for (const wchar_t* name : {L"GTEST_TOTAL_SHARDS", L"GTEST_SHARD_INDEX"}) {
    wchar_t value[32] = {};
    if (GetEnvironmentVariableW(name, value, 32)) shard.emplace_back(name, value);
    SetEnvironmentVariableW(name, nullptr);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(kResolutionVariable, nullptr);
  for (const auto& [name, value] : shard) SetEnvironmentVariableW(name, value.c_str());
  if (!started) return GetLastError();
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(process.hProcess, 300000) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

void WriteBitmap(const std::wstring& path, HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<size_t>(stride) * height);
  GetDIBits(dc, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out) return;
  fwrite(&file, sizeof file, 1, out);
  fwrite(&header, sizeof header, 1, out);
  fwrite(pixels.data(), 1, pixels.size(), out);
  fclose(out);
}

}  // namespace

std::vector<std::string> LayoutFaults(const ui::Form& form) {
  std::vector<std::string> faults;
  RECT window{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, inside{};
  GetWindowRect(form.Handle(), &window);
  IntersectRect(&inside, &window, &screen);
  if (!EqualRect(&inside, &window))
    faults.push_back(form.Name() + " (" + Rect(window) + ") lies outside the screen (" + Rect(screen) + ")");
  CheckChildren(form.Handle(), faults);
  CheckCoveredPaint(form.Handle(), faults);
  for (const VisibleText& text : CollectVisibleTexts(form)) {
    if (text.hidden || text.unseen || !text.window) continue;
    // A text of a control that is not shown (on a page behind another) is checked where it shows.
    bool shown = true;
    for (HWND h = text.window; h && h != form.Handle(); h = GetParent(h)) shown = shown && Shown(h);
    if (!shown) continue;
    if (int overflow = TextOverflow(text))
      faults.push_back(Describe(text) + " is " + std::to_string(overflow) + " pixels too large for its control");
    if (int shortfall = PictureGapShortfall(text))
      faults.push_back(Describe(text) + " comes " + std::to_string(shortfall) + " pixels too close to its picture");
  }
  return faults;
}

void ExpectLayoutHolds(const ui::Form& form, std::string_view context) {
  EXPECT_EQ(LayoutFaults(form), std::vector<std::string>())
      << form.Name() << " " << context << " at " << CheckedPixelsPerInch() << " pixels per inch, " << form.Width()
      << "x" << form.Height();
}

void ExpectLayoutHoldsAtMinimumSize(ui::Form& form, std::string_view context, std::string_view picture) {
  RECT kept{};
  GetWindowRect(form.Handle(), &kept);
  // The window takes the smallest size it allows.
  form.SetBounds(form.Left(), form.Top(), 1, 1);
  ui::App().ProcessMessages();
  ExpectLayoutHolds(form, std::string(context) + " at its minimum size");
  if (!picture.empty()) SaveWindowPicture(form, picture);
  form.SetBounds(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top);
  ui::App().ProcessMessages();
}

void ExpectLayoutHoldsOnTour(const LayoutTour& tour) {
  AtBothResolutions([&] {
    const bool high = CheckedPixelsPerInch() != ui::kDesignPixelsPerInch;
    std::set<std::string> fitAt96 = high ? FittingColumnsAt96() : std::set<std::string>();
    std::string fitting;
    for (std::string_view language : kLayoutLanguages) {
      tour.start(language);
      std::string run = tour.program + "_" + std::string(language) + "_" + std::to_string(CheckedPixelsPerInch());
      for (const LayoutView& view : tour.views) {
        ui::Form& form = view.show();
        ui::App().ProcessMessages();
        std::string name = run + "_" + view.name;
        ExpectLayoutHolds(form, name);
        // At the first size a list's columns fit it at 144 pixels per inch as they did at 96.
        std::map<std::string, int> columns;
        ColumnOverflows(form.Handle(), columns);
        for (const auto& [list, overflow] : columns) {
          std::string line = std::string(language) + " " + view.name + " " + list;
          if (!high && !overflow) fitting += line + "\n";
          if (high && overflow && fitAt96.count(line))
            ADD_FAILURE() << name << ": " << list << "'s columns, which fit it at " << ui::kDesignPixelsPerInch
                          << " pixels per inch, are " << overflow << " pixels wider than the list at "
                          << CheckedPixelsPerInch() << ", " << form.Width() << "x" << form.Height();
        }
        SaveWindowPicture(form, name);
        if (view.atMinimumSize) ExpectLayoutHoldsAtMinimumSize(form, name, name + "_min");
        if (view.hide) view.hide(form);
      }
      if (tour.stop) tour.stop();
      // Again with the window at its smallest size before the views come up: what a view builds when first
      // shown lays out in the room there is then.
      tour.start(language);
      const ui::Form* shrunk = nullptr;
      for (const LayoutView& view : tour.views) {
        if (!view.atMinimumSize) continue;
        ui::Form& form = view.show();
        if (!shrunk) {
          form.SetBounds(form.Left(), form.Top(), 1, 1);
          shrunk = &form;
        }
        ui::App().ProcessMessages();
        std::string name = run + "_" + view.name + "_made_small";
        ExpectLayoutHolds(form, name);
        SaveWindowPicture(form, name);
        if (view.hide) view.hide(form);
      }
      if (tour.stop) tour.stop();
    }
    // Inherited by the run at 144 that AtBothResolutions starts next.
    if (!high) SetEnvironmentVariableW(kFittingColumnsVariable, sys::Widen(fitting).c_str());
  });
}

void SaveWindowPicture(const ui::Form& form, std::string_view name) {
  const char* folder = std::getenv("ZARNIK_SHOTS");
  if (!folder || !*folder || !IsWindowVisible(form.Handle())) return;
  RedrawWindow(form.Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ui::App().ProcessMessages();
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  int width = r.right - r.left, height = r.bottom - r.top;
  HDC window = GetWindowDC(form.Handle());
  HDC memory = CreateCompatibleDC(window);
  HBITMAP bitmap = CreateCompatibleBitmap(window, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  std::wstring path = sys::Widen(std::string(folder) + "\\" + std::string(name) + ".bmp");
  WriteBitmap(path, memory, bitmap, width, height);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(form.Handle(), window);
}

int CheckedPixelsPerInch() {
  wchar_t requested[16] = {};
  GetEnvironmentVariableW(kResolutionVariable, requested, 16);
  return *requested ? _wtoi(requested) : ui::kDesignPixelsPerInch;
}

void AtBothResolutions(const std::function<void()>& check) {
  if (CheckedPixelsPerInch() != ui::kDesignPixelsPerInch) {
    ASSERT_EQ(ui::ScreenPixelsPerInch(), CheckedPixelsPerInch()) << "the screen was not set to the resolution";
    check();
    return;
  }
  ASSERT_EQ(ui::ScreenPixelsPerInch(), ui::kDesignPixelsPerInch);
  check();
  EXPECT_EQ(RunCurrentTestAt(kHighResolution), 0u) << "the run at " << kHighResolution << " pixels per inch failed";
}

}  // namespace testing_support
