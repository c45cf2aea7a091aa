// Starts the clean manager (also with "-min"), the autorun manager and the control center, each from a
// program folder of its own, side by side with a bare window program, and compares the time from process
// start to the finished main window (shown, and idle in its message loop) and to the process end.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 7;
constexpr DWORD kTimeoutMs = 60000;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

fs::path BenchFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(path).parent_path();
}

struct Search {
  DWORD pid;
  HWND found;
};

// A visible, unowned top-level window with a caption: the program's main window.
BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER)) return TRUE;
  if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return TRUE;
  s->found = hwnd;
  return FALSE;
}

struct Times {
  double shown = -1;  // process start to the finished window
  double ended = -1;  // process start to its end, closed as soon as it was shown
};

Times Run(const fs::path& exe, const std::wstring& arguments) {
  Times times;
  std::wstring command = L"\"" + exe.wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  Clock::time_point start = Clock::now();
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, exe.parent_path().c_str(),
                      &startup, &info))
    return times;
  Search search{info.dwProcessId, nullptr};
  while (!search.found && Since(start) < kTimeoutMs) {
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(2);
  }
  if (search.found && WaitForInputIdle(info.hProcess, kTimeoutMs) == 0) {
    times.shown = Since(start);
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, kTimeoutMs) == WAIT_OBJECT_0) times.ended = Since(start);
  }
  if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Program {
  Program(const wchar_t* exe, const wchar_t* arguments, const char* label) : exe(exe), arguments(arguments), label(label) {}
  const wchar_t* exe;
  const wchar_t* arguments;
  const char* label;
  fs::path folder;
  std::vector<double> shown, ended;
};

// A program folder with the program and main.dll, and what ships beside them.
fs::path MakeProgramFolder(const fs::path& root, const wchar_t* exe) {
  fs::path folder = root / fs::path(exe).stem();
  if (fs::exists(folder)) return folder;
  fs::create_directories(folder);
  fs::path bench = BenchFolder();
  fs::copy_file(bench / exe, folder / exe, fs::copy_options::overwrite_existing);
  fs::copy_file(bench / "main.dll", folder / "main.dll", fs::copy_options::overwrite_existing);
  std::error_code ignored;
  if (fs::exists(bench / "content"))
    fs::copy(bench / "content", folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  fs::path root = fs::path(temp) / ("zarnik_program_start_bench_" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(root);
  std::vector<Program> programs = {{L"vistomel.exe", L"", "clean manager"},
                                   {L"vistomel.exe", L"-min", "clean manager -min"},
                                   {L"brosmick.exe", L"", "autorun manager"},
                                   {L"ralvinto.exe", L"", "control center"}};
  for (Program& p : programs) p.folder = MakeProgramFolder(root, p.exe);
  fs::path bare = BenchFolder() / "startup_window.exe";
  Program baseline(L"startup_window.exe", L"", "bare window");
  baseline.folder = bare.parent_path();
  // "once": a single start of each (for a trace of one start).
  int rounds = argc > 1 && std::string(argv[1]) == "once" ? 1 : kRounds;

  // The first start of each fills the file cache and writes the settings files a later start reads.
  if (rounds > 1) {
    for (Program& p : programs) Run(p.folder / p.exe, p.arguments);
    Run(bare, L"");
  }
  // Rounds alternate, so every program sees the same state of the machine; the medians are compared.
  for (int round = 0; round < rounds; ++round) {
    for (Program* p : {&programs[0], &programs[1], &programs[2], &programs[3], &baseline}) {
      Times t = Run(p->folder / p->exe, p->arguments);
      if (t.shown < 0 || t.ended < 0) {
        std::printf("a start of the %s failed (%.0f/%.0f ms)\n", p->label, t.shown, t.ended);
        return 1;
      }
      p->shown.push_back(t.shown);
      p->ended.push_back(t.ended);
    }
  }
  double bareShown = Median(baseline.shown), bareEnded = Median(baseline.ended);
  std::printf("median of %d rounds; start to finished window / to process end\n", rounds);
  std::printf("%-20s %6.0f ms  %6.0f ms\n", baseline.label, bareShown, bareEnded);
  for (const Program& p : programs) {
    double shown = Median(p.shown), ended = Median(p.ended);
    std::printf("%-20s %6.0f ms  %6.0f ms   ratio %.2fx  %.2fx\n", p.label, shown, ended, shown / bareShown,
                ended / bareEnded);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}
