// Builds the plug-in tree model from 2,000 generated plug-ins, searches them in every place and counts
// their statistics (alone and in the statistics window), and compares each with listing the folder and
// reading every file's bytes.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_search.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/statistics.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/statisticform.h"
#include "ui/form.h"
#include "ui/treeview.h"

namespace {

using bench::BareWalk;
using bench::Median;
using bench::Milliseconds;

// Two thousand generated files make the folder that every measured variant reads each round.
constexpr int kPlugins = 2000;
// An odd count gives Median one middle value: with 7 sorted rounds it takes index 7 / 2 = 3.
constexpr int kRounds = 7;

// The 7 themes and 6 topics are indexed by the % 7 and % 6 in PluginText, which yields varied
// subject paths across plug-ins.
const char* const kThemes[] = {"Explorer", "Desktop", "System", "Network", "Security", "Input", "Multimedia"};
const char* const kTopics[] = {"Icons", "Menus", "Performance", "Appearance", "Startup", "Files"};

// GetTempPathW returns the length without the terminator, so n bounds the view. The process id
// keeps concurrent runs in separate folders.
std::string TempFolderPath() {
  wchar_t temp[MAX_PATH + 1];
  DWORD n = GetTempPathW(MAX_PATH + 1, temp);
  std::string base = sys::Narrow(std::wstring_view(temp, n));
  if (!base.empty() && base.back() != '\\') base += '\\';
  return base + "zarnik_plugin_tree_bench_" + std::to_string(GetCurrentProcessId());
}

// A registry plug-in of four objects with english and russian texts and three theme paths.
std::string PluginText(int i) {
  // The modulo tests vary the fields, so counts and filters meet a mix. Every 10th plug-in is of
  // ini type, every 4th supports only 98 and ME, and every 25th is flagged danger. Plug-in 0 gets
  // all three.
  std::string text = "[main]\r\nversion=1.0\r\nobjects=Obj1,Obj2,Obj3,Obj4\r\n";
  text += "PluginType=" + std::string(i % 10 == 0 ? "ini" : "registry") + "\r\n";
  text += "Support=" + std::string(i % 4 == 0 ? "98,ME" : "98,2000,XP,2003") + "\r\n";
  text += "flags=" + std::string(i % 25 == 0 ? "danger" : "") + "\r\n";
  char date[16];
  // The day runs from 1 to 28 and the month from 1 to 12. For example, i = 40 gives 1 + 40 % 28 =
  // 13 and 1 + 40 % 12 = 5, so "13.05.2024".
  std::snprintf(date, sizeof date, "%02d.%02d.2024", 1 + i % 28, 1 + i % 12);
  text += "date=" + std::string(date) + "\r\n";
  text += "author=Bench\r\nLanguages=english,russian\r\n\r\n";
  for (const char* language : {"english", "russian"}) {
    text += "[" + std::string(language) + "]\r\nname=Plug-in " + std::to_string(i) + " " + language + "\r\n";
    text += "info=What plug-in " + std::to_string(i) + " changes, in a sentence or two of description.\r\n";
    for (int o = 1; o <= 4; ++o) {
      text += "Obj" + std::to_string(o) + "_title=Setting " + std::to_string(o) + " of plug-in " + std::to_string(i) +
              "\r\n";
      text += "Obj" + std::to_string(o) + "_Info=Explains setting " + std::to_string(o) + ".\r\n";
    }
    text += "\r\n";
  }
  text += "[english_subjects]\r\n";
  for (int s = 0; s < 3; ++s)
    text += std::to_string(s) + "=" + kThemes[(i + s) % 7] + "\\" + kTopics[(i / 7 + s) % 6] + "\r\n";
  for (int o = 1; o <= 4; ++o) {
    text += "\r\n[Obj" + std::to_string(o) + "]\r\nType=checkbox\r\nRootKey=HKEY_CURRENT_USER\r\n";
    text += "KeyPath=\\Software\\Microsoft\\Windows\\CurrentVersion\\Bench" + std::to_string(i) + "\r\n";
    text += "ValName=Value" + std::to_string(o) + "\r\nValType=REG_DWORD\r\nValTrue=1\r\nValFalse=0\r\n";
    text += "default=0\r\nrecommended=1\r\n";
  }
  text += "\r\n[Execute]\r\nrefreshwindow1=all windows\r\n";
  return text;
}

// This is the baseline every ratio divides by. It lists the one folder without recursion, skips
// folders, and reads each file in 64 KB pieces, summing the bytes. Files that fail to open are
// skipped, and a failed listing returns 0.
size_t ReadAllFiles(const std::string& folder) {
  size_t total = 0;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileExW(sys::Widen(folder + "\\*.*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return 0;
  std::vector<char> buffer(1 << 16);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    std::wstring name = sys::Widen(folder) + L"\\" + found.cFileName;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    DWORD got = 0;
    while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) total += got;
    CloseHandle(file);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return total;
}

// The count covers each node plus all nodes below it, at every depth.
size_t CountNodes(const tweakmanager::PluginTree::Nodes& nodes) {
  size_t n = nodes.size();
  for (const auto& node : nodes) n += CountNodes(node->children);
  return n;
}

// Fills a tree view from the model as the main window does: drawing suspended, one item per node.
void AddItems(ui::TreeView& view, ui::TreeItem parent, const tweakmanager::PluginTree::Nodes& nodes) {
  // The item view.Add returns becomes the parent of the node's children. The node's own pointer is
  // passed along with it.
  for (const auto& node : nodes)
    AddItems(view, view.Add(parent, node->text, node->imageIndex, node->selectedIndex, node->stateIndex, node.get()),
             node->children);
}

}  // namespace

int main() {
  std::string folder = TempFolderPath();
  std::filesystem::path native(sys::Widen(folder));
  std::filesystem::create_directories(native);
  size_t bytes = 0;
  for (int i = 0; i < kPlugins; ++i) {
    std::string text = PluginText(i);
    bytes += text.size();
    // Binary mode writes the "\r\n" pairs unchanged, so the files hold exactly the counted bytes.
    std::ofstream(native / ("plugin" + std::to_string(i) + ".plg"), std::ios::binary) << text;
  }

  // The tree is built for the russian texts and the XP system code, with a 30-day window for what
  // counts as new, measured from today.
  tweakmanager::TreeOptions options;
  options.pluginsFolder = folder;
  options.languageName = "russian";
  options.osCode = "XP";
  options.newDays = 30;
  options.today = tweakmanager::Today();
  tweakmanager::FavoriteList favorites({"plugin7.plg", "plugin70.plg", "plugin700.plg"});

  size_t read = 0, nodes = 0;
  // This untimed read leaves the first timed round starting from the same cache as the later ones.
  ReadAllFiles(folder);  // warms the file cache for both
  // Rounds alternate, so both see the same state of the machine; the medians are compared.
  ui::Form window(nullptr, "bench");
  auto* view = new ui::TreeView(&window, &window, "PluginsTree");
  view->SetBounds(0, 0, 300, 600);
  // The window is shown so that UpdateWindow in the timed view fill has something to paint.
  window.Show();
  std::vector<double> raw, tree, shown, searched, counted, statistics;
  size_t hits = 0;
  // The statistics window over the same folder: its labels follow the counts as the walk goes.
  tweakmanager::OwnProgram own;
  tweakmanager::WorkFolders folders;
  folders.pluginsFolder = folder;
  own.program.SetFolders(folders);
  own.program.osCode = "XP";
  own.program.settings.newDays = 30;
  // The form reads the plug-ins folder, system code and day count set on own.program just above,
  // which match the tree options.
  tweakmanager::TStatisticForm statisticForm(nullptr, own.program);
  int plugins = 0;
  // Each round times six variants in the same fixed order, and each variant's median is taken
  // afterwards.
  for (int round = 0; round < kRounds; ++round) {
    raw.push_back(Milliseconds([&] { read = ReadAllFiles(folder); }));
    tree.push_back(Milliseconds([&] {
      tweakmanager::BuiltTree reloaded = tweakmanager::BuildPluginTree(options, favorites, "Explorer\\Icons");
      nodes = CountNodes(reloaded.tree.Roots());
    }));
    shown.push_back(Milliseconds([&] {
      tweakmanager::BuiltTree reloaded = tweakmanager::BuildPluginTree(options, favorites, "Explorer\\Icons");
      // BeginUpdate and EndUpdate bracket the clearing and refilling. UpdateWindow then forces the
      // paint inside the timed span, so the drawing cost is counted.
      view->BeginUpdate();
      view->Clear();
      AddItems(*view, nullptr, reloaded.tree.Roots());
      view->EndUpdate();
      UpdateWindow(view->Handle());
    }));
    // The search window's loop without its window: every file of the folder, each read once.
    searched.push_back(Milliseconds([&] {
      std::vector<tweakmanager::SearchHit> found;
      // Only inSources is set explicitly here; the other fields keep their default values.
      tweakmanager::SearchOptions all{.inSources = true};
      for (const sys::FolderEntry& entry : sys::ListFolder(folder)) {
        if (entry.isDirectory) continue;
        sys::IniReader ini(folder + "\\" + entry.name);
        // Every file is searched for "bench7" and the hits are appended to found, whose size gives
        // hits.
        tweakmanager::SearchPluginFile(ini, "bench7", all, "russian", found);
      }
      hits = found.size();
    }));
    counted.push_back(Milliseconds([&] {
      // The count result is indexed by kPluginsCount, and that value is printed as the plug-in
      // total.
      plugins = tweakmanager::CountPluginStatistics(folder, "XP", 30, options.today)[tweakmanager::kPluginsCount];
    }));
    statistics.push_back(Milliseconds([&] { statisticForm.ShowStatistics(); }));
  }
  // Medians, not means, are compared, so a single slow round does not move the result.
  double rawMs = Median(raw), treeMs = Median(tree), shownMs = Median(shown), searchMs = Median(searched),
         countedMs = Median(counted), statisticsMs = Median(statistics);

  std::printf("plug-in files:        %d (%zu bytes, %zu read)\n", kPlugins, bytes, read);
  std::printf("tree model:           %.1f ms (%zu nodes), median of %d rounds\n", treeMs, nodes, kRounds);
  std::printf("list and read bytes:  %.1f ms\n", rawMs);
  // A tree time of 2x the raw read is the stated limit. For example, a 60 ms tree against a 30 ms
  // read gives 2.00x.
  std::printf("ratio:                %.2fx (goal: at most 2x)\n", treeMs / rawMs);
  std::printf("tree view filled:     %.1f ms (%d items), model and view\n", shownMs, view->Count());
  std::printf("view ratio:           %.2fx against reading the bytes\n", shownMs / rawMs);
  std::printf("search, every place:  %.1f ms (%zu hits), ratio %.2fx\n", searchMs, hits, searchMs / rawMs);
  std::printf("statistics counted:   %.1f ms (%d plug-ins), ratio %.2fx\n", countedMs, plugins, countedMs / rawMs);
  std::printf("statistics window:    %.1f ms, its labels following the walk, ratio %.2fx\n", statisticsMs,
              statisticsMs / rawMs);

  // The error_code overload reports a failed removal through ignored instead of throwing, so the
  // benchmark still returns 0.
  std::error_code ignored;
  std::filesystem::remove_all(native, ignored);
  return 0;
}
