#include "support/layout_check.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "support/text_fit.h"
#include "support/visible_texts.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/graphics.h"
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

// A scrolled container's children may lie beyond its client area.
bool Scrolls(HWND hwnd) { return dynamic_cast<const ui::ScrollBox*>(ui::Control::FromHandle(hwnd)) != nullptr; }

void CheckChildren(HWND parent, std::vector<std::string>& faults) {
  RECT client{};
  GetClientRect(parent, &client);
  std::vector<std::pair<HWND, RECT>> shown;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!Shown(child)) continue;
    RECT r = InParent(child);
    std::string where = WindowName(child) + " (" + Rect(r) + " in " + Rect(client) + ")";
    if (r.right <= r.left || r.bottom <= r.top) faults.push_back(where + " has no size");
    RECT inside{};
    IntersectRect(&inside, &r, &client);
    if (!Scrolls(parent) && !EqualRect(&inside, &r)) faults.push_back(where + " lies outside its parent");
    for (const auto& [other, bounds] : shown) {
      RECT both{};
      if (IntersectRect(&both, &r, &bounds))
        faults.push_back(where + " overlaps " + WindowName(other) + " (" + Rect(bounds) + ")");
    }
    shown.push_back({child, r});
    CheckChildren(child, faults);
  }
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
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(kResolutionVariable, nullptr);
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
  for (const VisibleText& text : CollectVisibleTexts(form)) {
    if (text.hidden || text.unseen || !text.window) continue;
    // A text of a control that is not shown (on a page behind another) is checked where it shows.
    bool shown = true;
    for (HWND h = text.window; h && h != form.Handle(); h = GetParent(h)) shown = shown && Shown(h);
    if (!shown) continue;
    if (int overflow = TextOverflow(text))
      faults.push_back(Describe(text) + " is " + std::to_string(overflow) + " pixels too large for its control");
  }
  return faults;
}

void ExpectLayoutHolds(const ui::Form& form, std::string_view context) {
  EXPECT_EQ(LayoutFaults(form), std::vector<std::string>())
      << form.Name() << " " << context << " at " << CheckedPixelsPerInch() << " pixels per inch, " << form.Width()
      << "x" << form.Height();
}

void ExpectLayoutHoldsAtMinimumSize(ui::Form& form, std::string_view context) {
  RECT kept{};
  GetWindowRect(form.Handle(), &kept);
  // The window takes the smallest size it allows.
  form.SetBounds(form.Left(), form.Top(), 1, 1);
  ui::App().ProcessMessages();
  ExpectLayoutHolds(form, std::string(context) + " at its minimum size");
  form.SetBounds(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top);
  ui::App().ProcessMessages();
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
