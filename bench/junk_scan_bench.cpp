// The junk-file search over a tree of 100,000 files in 5,100 folders with the default masks and
// exceptions, against a bare FindFirstFileExW walk of the same tree that reads the same attributes
// (and, for a look, a bare walk of the listing with file ids that the folder walker reads). The search
// runs twice: the scanner alone on this thread, and the whole search on its worker thread with this
// thread taking the found rows from the window queue as the page does. The scanner is also measured
// folder by folder, each paired with the bare walk of the same folder. Last, the removal of the files
// found, each checked again by its exact name and identity with its folders held, against a bare
// DeleteFileW of the same files.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cleanmanager/engine/disk_scan.h"
#include "cleanmanager/engine/junk_removal.h"
#include "cleanmanager/junk_tasks.h"
#include "bench_support.h"
#include "sys/files.h"
#include "sys/text.h"
#include "ui/application.h"
#include "ui/thread_queue.h"

namespace {

using bench::BareWalk;
using bench::MakeFile;
using bench::Median;
using bench::Milliseconds;

constexpr int kTopFolders = 100;
constexpr int kLeafFolders = 50;   // 100 + 100 * 50 = 5,100 folders
constexpr int kFilesPerLeaf = 20;  // 5,000 * 20 = 100,000 files
constexpr int kRounds = 11;
constexpr int kRemovalRounds = 5;

// The built-in masks, with "*.log", "*log.txt" and "*.1st" unchecked as they are by default.
const char* const kMasks[] = {
    "*.---",     "*.#res",       "*.$db",        "*.*$",         "*.*~",         "*.?$?",        "*.?~?",
    "*.@@@",     "*.^*",         "*._detmp",     "*._mp",        "*.~*",         "*.00* ",       "*.bac",
    "*.back*",   "*.bak",        "*.bup",        "*.chk",        "*.cpy",        "*.dir",        "*.dmp",
    "*.err",     "*.fic",        "*.fnd",        "*.ftg",        "*.fts",        "*.gid",        "*.MS",
    "*.nav",     "*.nu?",        "*.old",        "*.prv",        "*.sdi",        "*.shd",        "*.sik",
    "*.syd",     "*.temp",       "*.tmp",        "*.wbk",        "*.xlk",        "*__ofidx*.*",  "*~tmp.*",
    "_istmp*.*", "~*.*",         "0*.nch",       "bootlog.*",    "brndlog.txt",  "chklist.*",    "ffastun.*",
    "iebak.dat", "modemdet.txt", "mscreate.dir", "ntbtlog.txt",  "pspbrwse.jbf", "scandisk.log", "setuplog.txt",
    "suhdlog.*", "t3v?????.*",   "thumbs.db",    "twain???.mtx", "*.___"};
const char* const kFolderExceptions[] = {"\\sendto",
                                         "\\temporary internet files",
                                         "\\system volume information",
                                         "\\recycled",
                                         "\\history",
                                         "\\local settings\\temp",
                                         "\\NetHood"};
const char* const kFileExceptions[] = {"ntuser.dat.log",
                                       "oakley.log",
                                       "sti_trace.log",
                                       "wiaservc.log",
                                       "wiadebug.log",
                                       "usrclass.dat.log",
                                       "mobile.lnk",
                                       "config.sys",
                                       "Msdos.sys",
                                       "Pagefile.sys",
                                       "Autoexec.bat",
                                       "boot.ini",
                                       "\\Microsoft\\Office\\Data\\data.bak",
                                       "insider.bak",
                                       "OPA11.BAK",
                                       "desktop.ini",
                                       "~$normal.dot"};
const char* const kExtensions[] = {".txt", ".dll", ".exe", ".TMP", ".log", ".jpg", ".html", ".ini", ".bak", ".lnk"};

int BuildTree(const std::wstring& root) {
  int files = 0;
  CreateDirectoryW(root.c_str(), nullptr);
  for (int a = 0; a < kTopFolders; ++a) {
    std::wstring top = root + L"\\Program Files " + std::to_wstring(a);
    CreateDirectoryW(top.c_str(), nullptr);
    for (int b = 0; b < kLeafFolders; ++b) {
      std::wstring leaf = top + L"\\Data" + std::to_wstring(b);
      CreateDirectoryW(leaf.c_str(), nullptr);
      for (int i = 0; i < kFilesPerLeaf; ++i) {
        int seed = a * kLeafFolders + b + i;
        files += MakeFile(leaf + L"\\Document_" + std::to_wstring(i) +
                          sys::Widen(kExtensions[seed % std::size(kExtensions)]));
      }
    }
  }
  return files;
}

}  // namespace

int main() {
  std::string root = sys::TempFolder() + "zarnik_junk_scan_bench_" + std::to_string(GetCurrentProcessId());
  std::wstring wideRoot = sys::Widen(root);
  double buildMs = 0;
  int files = 0;
  buildMs = Milliseconds([&] { files = BuildTree(wideRoot); });

  cleanmanager::JunkScanOptions options;
  options.masks.assign(std::begin(kMasks), std::end(kMasks));
  options.folderExceptions.assign(std::begin(kFolderExceptions), std::end(kFolderExceptions));
  options.fileExceptions.assign(std::begin(kFileExceptions), std::end(kFileExceptions));
  cleanmanager::ShortcutJudge judge = cleanmanager::SystemShortcutJudge(shared::QuerySystemFolders());

  size_t bareEntries = 0, bareIdEntries = 0, found = 0, foundOnWorker = 0;
  auto bare = [&] {
    std::wstring path = wideRoot + L"\\";
    uint64_t bytes = 0;
    bareEntries = BareWalk(path, bytes);
  };
  auto bareIds = [&] {
    std::wstring path = wideRoot + L"\\";
    uint64_t bytes = 0;
    bareIdEntries = bench::BareIdWalk(path, bytes);
  };
  auto scan = [&] {
    cleanmanager::ScanControl control;
    control.Reset(0);
    cleanmanager::JunkScanner scanner(options, judge, control);
    found = 0;
    scanner.Scan(root, [&](cleanmanager::JunkFinding&&) { ++found; });
  };
  ui::UiThreadQueue queue;
  auto search = [&] {
    cleanmanager::JunkSearch task(queue);
    bool finished = false;
    foundOnWorker = 0;
    task.OnFound = [&](std::vector<cleanmanager::JunkFinding>& batch) { foundOnWorker += batch.size(); };
    task.OnFinished = [&](bool) { finished = true; };
    task.Start(options, judge, {root}, 0);
    // The window thread's own loop: it sleeps until a message comes.
    while (!finished) ui::App().HandleMessage();
  };

  bare();  // warms the caches for all
  std::vector<double> bareMs, scanMs, searchMs, bareIdMs, scanRatios, searchRatios, bareIdRatios;
  const std::function<void()> variants[4] = {bare, scan, search, bareIds};
  for (int round = 0; round < kRounds; ++round) {
    double times[4];
    for (int turn = 0; turn < 4; ++turn) {
      int variant = (round + turn) % 4;
      times[variant] = Milliseconds(variants[variant]);
    }
    bareMs.push_back(times[0]);
    scanMs.push_back(times[1]);
    searchMs.push_back(times[2]);
    bareIdMs.push_back(times[3]);
    scanRatios.push_back(times[1] / times[0]);
    searchRatios.push_back(times[2] / times[0]);
    bareIdRatios.push_back(times[3] / times[0]);
  }

  // The same two on one top folder after another, the order alternating: both meet the machine in
  // the same state within ~30 ms, which the whole-tree rounds of a shared machine cannot promise.
  double pairedBare = 0, pairedScan = 0;
  {
    cleanmanager::ScanControl control;
    control.Reset(0);
    cleanmanager::JunkScanner scanner(options, judge, control);
    for (int repeat = 0; repeat < 3; ++repeat) {
      for (int a = 0; a < kTopFolders; ++a) {
        std::wstring top = wideRoot + L"\\Program Files " + std::to_wstring(a);
        std::string narrowTop = sys::Narrow(top);
        auto bareTop = [&] {
          std::wstring path = top + L"\\";
          uint64_t bytes = 0;
          BareWalk(path, bytes);
        };
        auto scanTop = [&] { scanner.Scan(narrowTop, [&](cleanmanager::JunkFinding&&) {}); };
        if ((a + repeat) % 2 == 0) {
          pairedBare += Milliseconds(bareTop);
          pairedScan += Milliseconds(scanTop);
        } else {
          pairedScan += Milliseconds(scanTop);
          pairedBare += Milliseconds(bareTop);
        }
      }
    }
  }

  std::printf("tree:                    %d files, %zu entries with the folders (built in %.0f ms)\n", files,
              bareEntries, buildMs);
  std::printf("bare FindFirstFileExW:   %.1f ms (%.1f us per entry), median of %d rounds\n", Median(bareMs),
              1000 * Median(bareMs) / bareEntries, kRounds);
  std::printf("bare id listing:         %.1f ms (%zu entries), %.3fx: the listing the walker reads\n", Median(bareIdMs),
              bareIdEntries, Median(bareIdRatios));
  std::printf("scanner on this thread:  %.1f ms, %zu found, %.3fx\n", Median(scanMs), found, Median(scanRatios));
  std::printf("search on its worker:    %.1f ms, %zu found, %.3fx (goal: at most 1.05x)\n", Median(searchMs),
              foundOnWorker, Median(searchRatios));
  std::printf("fastest rounds:          %.1f ms bare, %.1f ms scanner (%.3fx), %.1f ms search (%.3fx)\n",
              *std::min_element(bareMs.begin(), bareMs.end()), *std::min_element(scanMs.begin(), scanMs.end()),
              *std::min_element(scanMs.begin(), scanMs.end()) / *std::min_element(bareMs.begin(), bareMs.end()),
              *std::min_element(searchMs.begin(), searchMs.end()),
              *std::min_element(searchMs.begin(), searchMs.end()) / *std::min_element(bareMs.begin(), bareMs.end()));
  std::printf("scanner by top folder:   %.1f ms bare, %.1f ms scanner, %.3fx (3 passes, each folder paired)\n",
              pairedBare / 3, pairedScan / 3, pairedScan / pairedBare);

  // Removing what the search found: each file opened by its exact name and checked against the
  // listing before it goes, against a bare DeleteFileW of the same files. The files are made anew
  // (and, for the checked removal, listed anew) before each round, outside the time.
  std::vector<sys::FileRecord> records;
  std::vector<std::wstring> paths;
  auto listFound = [&] {
    records.clear();
    cleanmanager::ScanControl control;
    control.Reset(0);
    cleanmanager::JunkScanner scanner(options, judge, control);
    scanner.Scan(root, [&](cleanmanager::JunkFinding&& finding) { records.push_back(finding.Record()); });
  };
  listFound();
  for (const sys::FileRecord& record : records) paths.push_back(sys::Widen(record.Path()));
  auto remake = [&] {
    for (const std::wstring& path : paths) MakeFile(path);
  };
  size_t checkedRemoved = 0, bareRemoved = 0;
  auto checkedRemoval = [&] {
    checkedRemoved = 0;
    sys::HeldFolders folders;
    for (const sys::FileRecord& record : records)
      checkedRemoved += cleanmanager::RemoveJunkFile(record, cleanmanager::RemovalMode::kDelete, "", folders) ==
                        cleanmanager::RemovalOutcome::kRemoved;
  };
  auto bareRemoval = [&] {
    bareRemoved = 0;
    for (const std::wstring& path : paths) bareRemoved += DeleteFileW(path.c_str()) != FALSE;
  };
  std::vector<double> checkedMs, bareDeleteMs, removalRatios;
  for (int round = 0; round < kRemovalRounds; ++round) {
    double checked = 0, bareDelete = 0;
    for (int turn = 0; turn < 2; ++turn) {
      remake();
      if ((round + turn) % 2 == 0) {
        listFound();
        checked = Milliseconds(checkedRemoval);
      } else {
        bareDelete = Milliseconds(bareRemoval);
      }
    }
    checkedMs.push_back(checked);
    bareDeleteMs.push_back(bareDelete);
    removalRatios.push_back(checked / bareDelete);
  }
  std::printf(
      "removal of %zu found:  %.1f ms checked, %.1f ms bare DeleteFileW, %.3fx (goal: at most 1.10x), "
      "median of %d rounds\n",
      paths.size(), Median(checkedMs), Median(bareDeleteMs), Median(removalRatios), kRemovalRounds);

  // Clean-up of the bench's own folder.
  (void)sys::RemoveFolderTree(root);
  return found == foundOnWorker && found > 0 && bareIdEntries == bareEntries && checkedRemoved == paths.size() &&
                 bareRemoved == paths.size()
             ? 0
             : 1;
}
