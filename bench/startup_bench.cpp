// Starts the tweak manager (in a fresh program folder with the shipped plug-ins) and a bare window program
// side by side, and compares the time from process start to the finished window and to the process end.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_start.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 7;

using bench::BenchFolder;
using bench::Median;

// One start: the tweak manager's window counts once its caption carries the loading time, the bare
// program's once it is visible.
bench::StartTimes Run(const fs::path& exe, bool needsLoadingTime) {
  return bench::TimeStart(exe, L"", [needsLoadingTime](HWND hwnd) {
    return !needsLoadingTime || bench::WindowText(hwnd).find(L" ]") != std::wstring::npos;
  });
}

// A program folder with the tweak manager, main.dll and the shipped plug-ins; not a first run.
fs::path MakeProgramFolder(int* plugins) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  fs::path folder = fs::path(temp) / ("zarnik_startup_bench_" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(folder);
  fs::create_directories(folder / "Plugins");
  fs::path bench = BenchFolder();
  fs::copy_file(bench / "telquara.exe", folder / "telquara.exe");
  fs::copy_file(bench / "main.dll", folder / "main.dll");
  *plugins = 0;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(bench / "Plugins", ignored)) {
    fs::copy_file(entry.path(), folder / "Plugins" / entry.path().filename());
    ++*plugins;
  }
  std::ofstream(folder / "telquara.ini", std::ios::binary) << "[Preference]\r\nFirstRun=0\r\n";
  return folder;
}

}  // namespace

int main() {
  int plugins = 0;
  fs::path folder = MakeProgramFolder(&plugins);
  fs::path tweakManager = folder / "telquara.exe";
  fs::path bare = BenchFolder() / "startup_window.exe";

  // The first start of each fills the file cache and writes the settings file a later start reads.
  Run(tweakManager, true);
  Run(bare, false);
  // Rounds alternate, so both see the same state of the machine; the medians are compared.
  std::vector<double> tweakShown, tweakEnded, bareShown, bareEnded;
  for (int round = 0; round < kRounds; ++round) {
    bench::StartTimes t = Run(tweakManager, true);
    bench::StartTimes b = Run(bare, false);
    if (t.shown < 0 || t.ended < 0 || b.shown < 0 || b.ended < 0) {
      std::printf("a start failed (tweak manager %.0f/%.0f ms, bare window %.0f/%.0f ms)\n", t.shown, t.ended, b.shown,
                  b.ended);
      return 1;
    }
    tweakShown.push_back(t.shown);
    tweakEnded.push_back(t.ended);
    bareShown.push_back(b.shown);
    bareEnded.push_back(b.ended);
  }
  double ts = Median(tweakShown), te = Median(tweakEnded), bs = Median(bareShown), be = Median(bareEnded);

  std::printf("plug-ins:                          %d, median of %d rounds\n", plugins, kRounds);
  std::printf("start to finished window:  tweak manager %.0f ms, bare window %.0f ms\n", ts, bs);
  std::printf("ratio:                             %.2fx (goal: at most 1.5x)\n", ts / bs);
  std::printf("start to process end:      tweak manager %.0f ms, bare window %.0f ms\n", te, be);
  std::printf("ratio:                             %.2fx\n", te / be);

  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
