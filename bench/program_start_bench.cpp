// Starts every program of the suite from its program folder (not a first run), side by side with the
// platform's registry editor and notepad from the Windows folder and a bare window program, and compares
// the time from process start to the finished main window (shown with its caption, and idle in its message
// loop) against regedit.exe's, and the time from the close to the process end.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "program_start.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 7;

using bench::BenchFolder;
using bench::Median;

// The milliseconds from the finished window until the last row of its visible list view with rows has a
// picture, read from outside (the row's image index through the other process's memory); -1 without one.
double PictureDelay(HWND window, HANDLE process, std::chrono::steady_clock::time_point finished) {
  struct Find {
    HWND list = nullptr;
  } find;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM param) -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (_wcsicmp(name, L"SysListView32") != 0 || !IsWindowVisible(child) ||
            !SendMessageW(child, LVM_GETITEMCOUNT, 0, 0))
          return TRUE;
        reinterpret_cast<Find*>(param)->list = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&find));
  if (!find.list) return -1;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMW), MEM_COMMIT, PAGE_READWRITE);
  if (!remote) return -1;
  double delay = -1;
  int last = static_cast<int>(SendMessageW(find.list, LVM_GETITEMCOUNT, 0, 0)) - 1;
  auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - finished).count();
  };
  while (elapsed() < 10000) {
    LVITEMW item{};
    item.mask = LVIF_IMAGE;
    item.iItem = last;
    SIZE_T done = 0;
    if (!WriteProcessMemory(process, remote, &item, sizeof item, &done) ||
        !SendMessageW(find.list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote)) ||
        !ReadProcessMemory(process, remote, &item, sizeof item, &done))
      break;
    if (item.iImage >= 0) {
      delay = elapsed();
      break;
    }
    Sleep(1);
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return delay;
}

// A visible, unowned top-level window with a caption bar and a text: the program's main window; finished
// once the program waits for input. The tweak manager's caption is finished once it carries the loading
// time ("... [ 0.4 sec ]"). With pictures, the moment the list's rows get their pictures goes there.
bench::StartTimes Run(const fs::path& exe, const std::wstring& arguments, bool loadingTime,
                      std::vector<double>* pictures = nullptr) {
  return bench::TimeStart(
      exe, arguments,
      [loadingTime](HWND hwnd) {
        if (GetWindow(hwnd, GW_OWNER) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return false;
        std::wstring text = bench::WindowText(hwnd);
        return !text.empty() && (!loadingTime || text.find(L" ]") != std::wstring::npos);
      },
      true,
      [pictures](HWND window, HANDLE process, std::chrono::steady_clock::time_point finished) {
        if (!pictures) return;
        double delay = PictureDelay(window, process, finished);
        if (delay >= 0) pictures->push_back(delay);
      });
}

struct Program {
  Program(fs::path exe, const wchar_t* arguments, const char* label, bool loadingTime = false)
      : exe(std::move(exe)), arguments(arguments), label(label), loadingTime(loadingTime) {}
  fs::path exe;
  const wchar_t* arguments;
  const char* label;
  bool loadingTime;
  std::vector<double> shown, closed, pictures;
};

constexpr const wchar_t* kSuite[] = {L"telquara.exe", L"vistomel.exe", L"brosmick.exe",
                                     L"ralvinto.exe", L"gandrupe.exe", L"holmestra.exe"};

// The suite's program folder as installed: the programs, main.dll and what ships beside them (languages,
// plug-ins, the tools list); the tweak manager's settings file says it is not the first run.
fs::path MakeProgramFolder(const fs::path& folder) {
  fs::create_directories(folder);
  fs::path bench = BenchFolder();
  for (const wchar_t* exe : kSuite) fs::copy_file(bench / exe, folder / exe);
  fs::copy_file(bench / "main.dll", folder / "main.dll");
  // Entry by entry: the runtime's recursive copy fails on Wine.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(bench / "content")) {
    fs::path target = folder / fs::relative(entry.path(), bench / "content");
    if (entry.is_directory())
      fs::create_directories(target);
    else
      fs::copy_file(entry.path(), target);
  }
  std::ofstream(folder / "telquara.ini", std::ios::binary) << "[Preference]\r\nFirstRun=0\r\n";
  return folder;
}

fs::path WindowsFolder() {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  return windows;
}

}  // namespace

// Arguments: "once" starts each program a single time (for a trace of one start), a number sets the
// rounds; file names after it (ralvinto.exe telquara.exe) start only those programs, with regedit.exe as
// their peer. A name of another build of a program put into the benchmark's folder ("telquara_main.exe",
// named after the program it is a build of) starts from the same program folder, alternated with the rest.
int main(int argc, char** argv) {
  std::string argument = argc > 1 ? argv[1] : "";
  int rounds = argument == "once" ? 1 : argument.empty() ? kRounds : std::max(1, std::atoi(argument.c_str()));
  std::vector<std::wstring> only, builds;
  for (int i = 2; i < argc; ++i) {
    std::wstring name = sys::Widen(argv[i]);
    bool suite = std::any_of(std::begin(kSuite), std::end(kSuite),
                             [&](const wchar_t* exe) { return _wcsicmp(exe, name.c_str()) == 0; });
    (suite || !fs::exists(BenchFolder() / name) ? only : builds).push_back(name);
  }
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  fs::path root = fs::path(temp) / ("zarnik_program_start_bench_" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(root);
  fs::path windows = WindowsFolder(), suite = MakeProgramFolder(root);
  std::vector<Program> programs = {{windows / "regedit.exe", L"", "regedit.exe"},
                                   {windows / "notepad.exe", L"", "notepad.exe"},
                                   {BenchFolder() / "startup_window.exe", L"", "bare window"},
                                   {suite / "telquara.exe", L"", "tweak manager", true},
                                   {suite / "vistomel.exe", L"", "clean manager"},
                                   {suite / "vistomel.exe", L"-min", "clean manager -min"},
                                   {suite / "brosmick.exe", L"", "autorun manager"},
                                   {suite / "ralvinto.exe", L"", "control center"},
                                   {suite / "gandrupe.exe", L"", "paths manager"},
                                   {suite / "holmestra.exe", L"", "run manager"}};
  std::vector<std::string> buildLabels;
  buildLabels.reserve(builds.size());  // the programs keep pointers to the labels
  for (const std::wstring& name : builds) {
    fs::copy_file(BenchFolder() / name, suite / name);
    buildLabels.push_back(sys::Narrow(name));
    programs.emplace_back(suite / name, L"", buildLabels.back().c_str(), _wcsnicmp(name.c_str(), L"telquara", 8) == 0);
    only.push_back(name);
  }
  // regedit.exe stays first: the peer of every ratio.
  auto named = [&](const Program& p) {
    return std::any_of(only.begin(), only.end(),
                       [&](const std::wstring& name) { return _wcsicmp(p.exe.filename().c_str(), name.c_str()) == 0; });
  };
  if (!only.empty())
    programs.erase(std::remove_if(programs.begin() + 1, programs.end(), [&](const Program& p) { return !named(p); }),
                   programs.end());
  const Program& peer = programs.front();

  // The first start of each fills the file cache and writes the settings files a later start reads.
  if (rounds > 1)
    for (Program& p : programs) Run(p.exe, p.arguments, p.loadingTime);
  // Rounds alternate, so every program sees the same state of the machine; the medians are compared.
  for (int round = 0; round < rounds; ++round) {
    for (Program& p : programs) {
      bool autorun = _wcsnicmp(p.exe.filename().c_str(), L"brosmick", 8) == 0;
      bench::StartTimes t = Run(p.exe, p.arguments, p.loadingTime, autorun ? &p.pictures : nullptr);
      if (t.shown < 0 || t.ended < 0) {
        std::printf("a start of %s failed (%.0f/%.0f ms)\n", p.label, t.shown, t.ended);
        return 1;
      }
      p.shown.push_back(t.shown);
      p.closed.push_back(t.ended - t.closing);
    }
  }
  std::printf("median of %d rounds: start to the finished window (ratio to %s), close to process end\n", rounds,
              peer.label);
  for (const Program& p : programs)
    std::printf("%-20s %6.0f ms  %5.2fx   %5.0f ms\n", p.label, Median(p.shown), Median(p.shown) / Median(peer.shown),
                Median(p.closed));
  for (const Program& p : programs)
    if (!p.pictures.empty())
      std::printf("%s: the rows' pictures %.0f ms after the finished window (median of %zu, %.0f-%.0f ms)\n", p.label,
                  Median(p.pictures), p.pictures.size(), *std::min_element(p.pictures.begin(), p.pictures.end()),
                  *std::max_element(p.pictures.begin(), p.pictures.end()));
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}
