// Walks a tree of 20,000 files in 1,000 folders with the folder walker, matching every file name
// against 40 junk-file masks, and compares it with a bare FindFirstFileExW walk of the same tree.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "sys/files.h"
#include "sys/folder_walker.h"
#include "sys/text.h"
#include "sys/wildcard.h"

namespace {

using bench::BareWalk;
using bench::MakeFile;
using bench::Median;
using bench::Milliseconds;

constexpr int kTopFolders = 10;
constexpr int kMiddleFolders = 10;
constexpr int kLeafFolders = 9;    // 10 + 10 * 10 + 10 * 10 * 9 = 1,010 folders
constexpr int kFilesPerLeaf = 22;  // 900 * 22 = 19,800 files, and a few more higher up
constexpr int kRounds = 21;

const char* const kMasks[] = {
    "*.---", "*.#res", "*.$db",  "*.*$",  "*.*~",  "*.?$?",   "*.?~?", "*.@@@", "*.^*",   "*._detmp",
    "*._mp", "*.~*",   "*.00* ", "*.1st", "*.bac", "*.back*", "*.bak", "*.bup", "*.chk",  "*.cpy",
    "*.dir", "*.dmp",  "*.err",  "*.fic", "*.fnd", "*.ftg",   "*.fts", "*.gid", "*.log",  "*.MS",
    "*.nav", "*.nu?",  "*.old",  "*.prv", "*.sdi", "*.shd",   "*.sik", "*.syd", "*.temp", "*.tmp",
};
const char* const kExtensions[] = {".txt", ".dll", ".exe", ".TMP", ".log", ".jpg", ".html", ".ini", ".bak", ".~1"};

int BuildTree(const std::wstring& root) {
  int files = 0;
  auto fill = [&](const std::wstring& folder, int count, int seed) {
    CreateDirectoryW(folder.c_str(), nullptr);
    for (int i = 0; i < count; ++i) {
      std::wstring name = folder + L"\\Document_" + std::to_wstring(seed) + L"_" + std::to_wstring(i) +
                          sys::Widen(kExtensions[(seed + i) % std::size(kExtensions)]);
      files += MakeFile(name);
    }
  };
  CreateDirectoryW(root.c_str(), nullptr);
  for (int a = 0; a < kTopFolders; ++a) {
    std::wstring top = root + L"\\Program Files " + std::to_wstring(a);
    fill(top, 2, a);
    for (int b = 0; b < kMiddleFolders; ++b) {
      std::wstring middle = top + L"\\Component" + std::to_wstring(b);
      fill(middle, 1, a * 10 + b);
      for (int c = 0; c < kLeafFolders; ++c)
        fill(middle + L"\\Data" + std::to_wstring(c), kFilesPerLeaf, a * 100 + b * 10 + c);
    }
  }
  return files;
}

double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

int main() {
  std::string root = sys::TempFolder() + "zarnik_walk_bench_" + std::to_string(GetCurrentProcessId());
  std::wstring wideRoot = sys::Widen(root);
  int files = BuildTree(wideRoot);

  sys::MaskSet masks(std::vector<std::string>(std::begin(kMasks), std::end(kMasks)));
  sys::FolderWalker walker;
  size_t bareEntries = 0, walkEntries = 0, walkerOnlyEntries = 0, matched = 0;
  auto bare = [&] {
    std::wstring path = wideRoot + L"\\";
    uint64_t bytes = 0;
    bareEntries = BareWalk(path, bytes);
  };
  auto scan = [&] {
    walkEntries = matched = 0;
    walker.Walk(wideRoot, [&](const sys::WalkEntry& entry) {
      ++walkEntries;
      if (!entry.IsFolder() && masks.Match(entry.LowerName()) >= 0) ++matched;
      return sys::WalkStep::kContinue;
    });
  };
  auto walkOnly = [&] {
    walkerOnlyEntries = 0;
    walker.Walk(wideRoot, [&](const sys::WalkEntry&) {
      ++walkerOnlyEntries;
      return sys::WalkStep::kContinue;
    });
  };

  bare();  // warms the caches for all
  // Rounds interleave the variants, each round in another order, so all see the same state of the
  // machine. The ratio is the median of the rounds' own ratios: the machine is shared, and a ratio
  // of two runs close in time is steadier than a ratio of two medians.
  std::vector<double> bareMs, scanMs, walkMs, scanRatios, walkRatios;
  for (int round = 0; round < kRounds; ++round) {
    const std::function<void()> variants[3] = {bare, scan, walkOnly};
    double times[3];
    for (int turn = 0; turn < 3; ++turn) {
      int variant = (round + turn) % 3;
      times[variant] = Milliseconds(variants[variant]);
    }
    bareMs.push_back(times[0]);
    scanMs.push_back(times[1]);
    walkMs.push_back(times[2]);
    scanRatios.push_back(times[1] / times[0]);
    walkRatios.push_back(times[2] / times[0]);
  }
  double bareTime = Median(bareMs);

  // The masks alone, on the names the walk met: what matching adds per name, without the disk.
  std::vector<std::wstring> names;
  walker.Walk(wideRoot, [&](const sys::WalkEntry& entry) {
    if (!entry.IsFolder()) names.emplace_back(entry.LowerName());
    return sys::WalkStep::kContinue;
  });
  size_t hits = 0;
  double matchTime = Milliseconds([&] {
                       for (int repeat = 0; repeat < 10; ++repeat)
                         for (const std::wstring& name : names) hits += masks.Match(name) >= 0;
                     }) /
                     10;

  std::printf("tree:                   %d files, %zu entries with the folders\n", files, bareEntries);
  std::printf("bare FindFirstFileExW:  %.1f ms (%.1f us per entry), median of %d rounds\n", bareTime,
              1000 * bareTime / bareEntries, kRounds);
  std::printf("walker, no masks:       %.1f ms (%zu entries), %.3fx\n", Median(walkMs), walkerOnlyEntries,
              Median(walkRatios));
  std::printf("walker with %zu masks:  %.1f ms (%zu entries, %zu names matched)\n", masks.Size(), Median(scanMs),
              walkEntries, matched);
  std::printf("ratio:                  %.3fx (goal: at most 1.05x)\n", Median(scanRatios));
  std::printf("fastest rounds:         %.1f ms bare, %.1f ms with masks, %.3fx\n", Fastest(bareMs), Fastest(scanMs),
              Fastest(scanMs) / Fastest(bareMs));
  std::printf("matching alone:         %.2f ms for %zu names (%.2f us per name, %.1f%% of the bare walk)\n", matchTime,
              names.size(), 1000 * matchTime / names.size(), 100 * matchTime / bareTime);

  // Clean-up of the bench's own folder.
  (void)sys::RemoveFolderTree(root);
  return walkEntries == bareEntries ? 0 : 1;
}
