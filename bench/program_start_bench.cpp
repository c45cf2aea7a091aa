// Starts the clean manager (also with "-min"), the autorun manager, the control center and the two small
// tools, each from a program folder of its own, side by side with a bare window program, and compares the time from process
// start to the finished main window (shown, and idle in its message loop) and to the process end.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "program_start.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 7;

using bench::BenchFolder;
using bench::Median;

// A visible, unowned top-level window with a caption: the program's main window; finished once the
// program waits for input.
bench::StartTimes Run(const fs::path& exe, const std::wstring& arguments) {
  return bench::TimeStart(
      exe, arguments,
      [](HWND hwnd) {
        return !GetWindow(hwnd, GW_OWNER) && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
      },
      true);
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
                                   {L"ralvinto.exe", L"", "control center"},
                                   {L"gandrupe.exe", L"", "paths manager"},
                                   {L"holmestra.exe", L"", "run manager"}};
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
    std::vector<Program*> order;
    for (Program& p : programs) order.push_back(&p);
    order.push_back(&baseline);
    for (Program* p : order) {
      bench::StartTimes t = Run(p->folder / p->exe, p->arguments);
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
