/*
 * Tests the tree of plug-ins shown to the user. ScanPluginsFolder reads a folder's plug-ins and
 * hangs each under one subject path as a chain of folder nodes; Sort and SortOnExpand order the
 * levels, and FindPath and GetTreePath turn backslash-separated caption paths into nodes and back.
 * TreeOptions carry language, system code, today, the new-days window, a current theme and
 * filters, and a FavoriteList marks favorites. The fixture writes one Plugins folder whose files
 * each make a case; later tests build from a file list and read and write the favorites file.
 */
#include "tweakmanager/model/plugin_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"
#include "shared/text_file.h"

using namespace tweakmanager;
using namespace std::chrono;
using testing_support::TempFolder;

namespace {

// A fixed day keeps the new-plug-in checks independent of the clock.
constexpr sys_days kToday = sys_days{2024y / June / 15};

// Formats as dd.mm.yyyy, the form the plug-in files carry: 15 June 2024 becomes "15.06.2024".
std::string Dots(sys_days day) {
  year_month_day d{day};
  char text[16];
  snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
           static_cast<int>(d.year()));
  return text;
}

// Files with texts beyond the ANSI code page are UTF-8 with a byte-order mark.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A plug-in file: [main] with version and objects, then the given lines.
std::string Plugin(const std::string& main, const std::string& rest) {
  // The [x] section goes last, after the caller's lines, so each file built here has a version and
  // one checkbox object.
  return "[main]\r\nversion=1.0\r\nobjects=x\r\n" + main + "\r\n" + rest + "\r\n[x]\r\nType=checkbox\r\n";
}

// The plug-ins of the Plugins folder, with what makes each of them a case.
class PluginTreeTest : public ::testing::Test {
 protected:
  // alpha: XP, dated today, two subjects; beta: UTF-8 with BOM, INI, 30 days old, russian texts;
  // gamma: NT only, lower-case danger flag, no date; delta: "Danger", wizard, invalid date, no
  // subjects; epsilon: only a russian name, "soon" as date, dll. noversion.plg, notes.txt and
  // Sub\inner.plg never show in a scan.
  PluginTreeTest() : plugins(temp.MakeFolder("Plugins")) {
    temp.Write("Plugins\\alpha.plg",
               Plugin("Support=98,2000,XP\r\ndate=" + Dots(kToday),
                      "[english]\r\nname=Alpha\r\n[english_subjects]\r\n0=Explorer\\Shortcuts\r\n1=Desktop\\Icons"));
    temp.Write("Plugins\\beta.plg",
               std::string(kBom) + Plugin("Support=XP\r\nPluginType=INI\r\ndate=" + Dots(kToday - days(30)),
                                          "[english]\r\nname=Beta\r\n[english_subjects]\r\n0=System\r\n"
                                          "[russian]\r\nname=Бета\r\n[russian_subjects]\r\n0=Система"));
    temp.Write("Plugins\\gamma.plg",
               Plugin("Support=NT\r\nflags=danger", "[english]\r\nname=Gamma\r\n[english_subjects]\r\n0=Explorer"));
    temp.Write("Plugins\\delta.plg",
               Plugin("Support=XP\r\nflags=Danger\r\nPluginType=wizard\r\ndate=31.02.2024", "[english]\r\nname=Delta"));
    temp.Write("Plugins\\epsilon.plg",
               std::string(kBom) + Plugin("Support=XP\r\ndate=soon\r\nPluginType=dll",
                                          "[russian]\r\nname=Эпсилон\r\n[english_subjects]\r\n0=Explorer\\Shortcuts"));
    temp.Write("Plugins\\noversion.plg", "[main]\r\nobjects=x\r\n[english]\r\nname=No version\r\n");
    temp.Write("Plugins\\notes.txt", Plugin("Support=XP", "[english]\r\nname=Text file"));
    temp.Write("Plugins\\Sub\\inner.plg", Plugin("Support=XP", "[english]\r\nname=Inner"));
  }

  // XP and english, with up to seven days either side of kToday counted as new.
  TreeOptions Options() const {
    TreeOptions options;
    options.pluginsFolder = plugins;
    options.languageName = "english";
    options.osCode = "XP";
    options.newDays = 7;
    options.today = kToday;
    return options;
  }

  // The dumps compare sorted order, so each scan here is followed by Sort.
  PluginTree Sorted(const TreeOptions& options, const FavoriteList& favorites = FavoriteList()) const {
    PluginTree tree = ScanPluginsFolder(options, favorites);
    tree.Sort();
    return tree;
  }

  // Plug-in file names of the root level.
  static std::set<std::string> RootFiles(const PluginTree& tree) {
    // A set, because these checks care which files sit at the root, not in what order.
    std::set<std::string> files;
    for (const auto& node : tree.Roots()) files.emplace(sys::ExtractFileName(node->data.path));
    return files;
  }

  TempFolder temp;
  std::string plugins;
};

// Captions in display order, indented by level; plug-ins with their file and pictures.
std::string Dump(const PluginTree::Nodes& nodes, int depth = 0) {
  std::string text;
  for (const auto& node : nodes) {
    text += std::string(depth * 2, ' ') + node->text;
    // Each level adds two spaces; a plug-in line ends with its file name and its image, selected
    // and state indices, and every folder node must hold 0, 1 and -1, checked as the joined text
    // "01-1".
    if (!node->data.IsFolder())
      text += " (" + std::string(sys::ExtractFileName(node->data.path)) + " " + std::to_string(node->imageIndex) + "/" +
              std::to_string(node->selectedIndex) + "/" + std::to_string(node->stateIndex) + ")";
    else
      EXPECT_EQ(
          std::to_string(node->imageIndex) + std::to_string(node->selectedIndex) + std::to_string(node->stateIndex),
          "01-1");
    text += "\n" + Dump(node->children, depth + 1);
  }
  return text;
}

}  // namespace

TEST_F(PluginTreeTest, ScanPlacesPluginsUnderTheirFirstThemePathSorted) {
  // Only the first subject counts, so alpha's Desktop\Icons does not show; delta, with no
  // subjects, sits at the root; epsilon shows "NoName" for lack of an english name; gamma, not
  // supported on XP, gets images 4/5 where the others get 2/3; without advanced mode the state
  // index is -1.
  PluginTree tree = Sorted(Options());
  // Plug-ins sort before folders at a level: their paths ("c:\...") rank before the word "Folder".
  EXPECT_EQ(Dump(tree.Roots()),
            "Delta (delta.plg 2/3/-1)\n"
            "Explorer\n"
            "  Gamma (gamma.plg 4/5/-1)\n"
            "  Shortcuts\n"
            "    Alpha (alpha.plg 2/3/-1)\n"
            "    NoName (epsilon.plg 2/3/-1)\n"
            "System\n"
            "  Beta (beta.plg 2/3/-1)\n");

  // FindPath matches captions without regard to case.
  const TreeNode* beta = tree.FindPath("system\\BETA");
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->data.path, plugins + "\\beta.plg");
  EXPECT_EQ(beta->data.kind, "ini");
  EXPECT_FALSE(beta->data.isNew);
  EXPECT_EQ(beta->data.date, Dots(kToday - days(30)));
  EXPECT_EQ(tree.FindPath("Explorer\\Shortcuts\\Alpha")->data.kind, "registry");
  EXPECT_TRUE(tree.FindPath("Explorer\\Gamma")->data.danger);
  // Only gamma's lower-case "danger" marks a plug-in as dangerous.
  EXPECT_FALSE(tree.FindPath("Delta")->data.danger);  // "Danger" in another case is no danger flag
}

TEST_F(PluginTreeTest, LanguageSectionsFallBackToEnglishAndAdvancedModeShowsKinds) {
  // In russian, beta and epsilon take their own names and subjects while the rest fall back to
  // english; advanced mode sets the state index from the kind: 1 for registry, 2 for wizard, 3 for
  // ini, 4 for dll.
  TreeOptions options = Options();
  options.languageName = "russian";
  options.advancedMode = true;
  EXPECT_EQ(Dump(Sorted(options).Roots()),
            "Delta (delta.plg 2/3/2)\n"
            "Explorer\n"
            "  Gamma (gamma.plg 4/5/1)\n"
            "  Shortcuts\n"
            "    Alpha (alpha.plg 2/3/1)\n"
            "    Эпсилон (epsilon.plg 2/3/4)\n"
            "Система\n"
            "  Бета (beta.plg 2/3/3)\n");
}

TEST_F(PluginTreeTest, FiltersAndWithoutPaths) {
  struct Case {
    TreeFilters filters;
    std::set<std::string> files;
  };
  // withoutPaths puts every shown plug-in straight at the root, and filters combine, so supported
  // plus favorite leaves only beta.
  const std::vector<Case> cases = {
      {{.withoutPaths = true}, {"alpha.plg", "beta.plg", "gamma.plg", "delta.plg", "epsilon.plg"}},
      {{.onlySupported = true, .withoutPaths = true}, {"alpha.plg", "beta.plg", "delta.plg", "epsilon.plg"}},
      {{.onlyFavorites = true, .withoutPaths = true}, {"beta.plg", "gamma.plg"}},
      // Empty date and today are new; 30 days old and texts that are no date are not.
      {{.onlyNew = true, .withoutPaths = true}, {"alpha.plg", "gamma.plg"}},
      {{.hideDanger = true, .withoutPaths = true}, {"alpha.plg", "beta.plg", "delta.plg", "epsilon.plg"}},
      {{.onlySupported = true, .onlyFavorites = true, .withoutPaths = true}, {"beta.plg"}},
  };
  // Favorites match by file name without regard to case; an entry with no plug-in changes nothing.
  FavoriteList favorites({"BETA.PLG", "gamma.plg", "missing.plg"});
  for (const Case& c : cases) {
    TreeOptions options = Options();
    options.filters = c.filters;
    PluginTree tree = Sorted(options, favorites);
    EXPECT_EQ(RootFiles(tree), c.files);
    for (const auto& node : tree.Roots()) {
      EXPECT_TRUE(node->children.empty());
      // The favorite flag must agree with the list for every root node.
      EXPECT_EQ(node->data.favorite, favorites.IsFavorite(node->data.path)) << node->data.path;
    }
  }
}

TEST_F(PluginTreeTest, BrokenDatesAreNotNewAndNeverThrow) {
  TreeOptions options = Options();
  PluginTree tree;
  ASSERT_NO_THROW(tree = Sorted(options));
  // delta's 31.02.2024 and epsilon's "soon" are not new, and neither makes the scan throw.
  EXPECT_FALSE(tree.FindPath("Delta")->data.isNew);
  EXPECT_FALSE(tree.FindPath("Explorer\\Shortcuts\\NoName")->data.isNew);
  EXPECT_TRUE(tree.FindPath("Explorer\\Gamma")->data.isNew);  // no date

  struct Case {
    std::string date;
    bool isNew;
  };
  // Seven days before or after today is still new, eight is not; an invalid day, or one-digit day
  // and month, is not new.
  const Case cases[] = {
      {"", true},
      {Dots(kToday), true},
      {Dots(kToday - days(7)), true},
      {Dots(kToday - days(8)), false},
      {Dots(kToday + days(7)), true},
      {Dots(kToday + days(8)), false},
      {"31.02.2024", false},
      {"1.6.2024", false},
      {"15/06/2024", true},  // the separators are not looked at
      {"garbage", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNewDate(c.date, kToday, 7), c.isNew) << c.date;
}

TEST_F(PluginTreeTest, CurrentThemeShowsMatchingPathsAndPutsTheThemeItselfAtTheRoot) {
  TreeOptions options = Options();
  // The theme matches without regard to case, and plug-ins with no subject path holding it, beta
  // and delta here, drop out.
  options.currentTheme = "EXPLORER";
  // gamma's path is the theme: root. alpha's and epsilon's contain it: their whole path.
  EXPECT_EQ(Dump(Sorted(options).Roots()),
            "Gamma (gamma.plg 4/5/-1)\n"
            "Explorer\n"
            "  Shortcuts\n"
            "    Alpha (alpha.plg 2/3/-1)\n"
            "    NoName (epsilon.plg 2/3/-1)\n");

  options.currentTheme = "icons";  // alpha's second path matches
  EXPECT_EQ(Dump(Sorted(options).Roots()), "Desktop\n  Icons\n    Alpha (alpha.plg 2/3/-1)\n");
}

TEST_F(PluginTreeTest, SortingRanksPluginsByFileAndFoldersByCaption) {
  TempFolder other;
  std::string folder = other.MakeFolder("Plugins");
  // None of these files names a Support, so all get images 4/5. Plug-ins rank by file name, so
  // a.plg's Zebra precedes b.plg's apple; folders rank by caption ignoring case, so Alpha precedes
  // beta; under x, c.plg's Mango precedes e.plg's Fig.
  other.Write("Plugins\\a.plg", Plugin("", "[english]\r\nname=Zebra\r\n[english_subjects]\r\n0=Top"));
  other.Write("Plugins\\b.plg", Plugin("", "[english]\r\nname=apple\r\n[english_subjects]\r\n0=Top"));
  other.Write("Plugins\\c.plg", Plugin("", "[english]\r\nname=Mango\r\n[english_subjects]\r\n0=Top\\beta\\x"));
  other.Write("Plugins\\d.plg", Plugin("", "[english]\r\nname=Kiwi\r\n[english_subjects]\r\n0=Top\\Alpha"));
  other.Write("Plugins\\e.plg", Plugin("", "[english]\r\nname=Fig\r\n[english_subjects]\r\n0=Top\\beta\\x"));
  TreeOptions options = Options();
  options.pluginsFolder = folder;
  PluginTree tree = Sorted(options);
  EXPECT_EQ(Dump(tree.Roots()),
            "Top\n"
            "  Zebra (a.plg 4/5/-1)\n"
            "  apple (b.plg 4/5/-1)\n"
            "  Alpha\n"
            "    Kiwi (d.plg 4/5/-1)\n"
            "  beta\n"
            "    x\n"
            "      Mango (c.plg 4/5/-1)\n"
            "      Fig (e.plg 4/5/-1)\n");

  // Expanding sorts the levels below by caption and the node's own children again by path.
  SortOnExpand(*tree.Roots().front());
  EXPECT_EQ(Dump(tree.Roots()),
            "Top\n"
            "  Zebra (a.plg 4/5/-1)\n"
            "  apple (b.plg 4/5/-1)\n"
            "  Alpha\n"
            "    Kiwi (d.plg 4/5/-1)\n"
            "  beta\n"
            "    x\n"
            "      Fig (e.plg 4/5/-1)\n"
            "      Mango (c.plg 4/5/-1)\n");
}

TEST_F(PluginTreeTest, TreePathsAndSelectionByPath) {
  PluginTree empty;
  // An empty tree with no selection gives an empty path.
  EXPECT_EQ(GetTreePath(empty, nullptr), "");

  // The selection path is matched without regard to case and comes back with the captions as
  // shown.
  BuiltTree reloaded = BuildPluginTree(Options(), FavoriteList(), "explorer\\shortcuts\\alpha");
  const PluginTree& tree = reloaded.tree;
  ASSERT_NE(reloaded.selected, nullptr);
  EXPECT_EQ(reloaded.selected->data.path, plugins + "\\alpha.plg");
  EXPECT_EQ(GetTreePath(tree, reloaded.selected), "Explorer\\Shortcuts\\Alpha");
  EXPECT_EQ(GetTreePath(tree, nullptr), "Delta");  // no selection: the first node
  EXPECT_EQ(GetTreePath(tree, tree.FindPath("Explorer")), "Explorer");

  // An empty path, or one with a step that does not exist, finds nothing.
  EXPECT_EQ(tree.FindPath(""), nullptr);
  EXPECT_EQ(tree.FindPath("Explorer\\Nothing\\Alpha"), nullptr);
  EXPECT_EQ(tree.FindPath("Shortcuts"), nullptr);  // only from the root
  EXPECT_EQ(BuildPluginTree(Options(), FavoriteList(), "Gone\\Away").selected, nullptr);

  // Two plug-ins with one caption in one folder: the path reaches the first.
  temp.Write("Plugins\\alpha2.plg",
             Plugin("", "[english]\r\nname=ALPHA\r\n[english_subjects]\r\n0=Explorer\\Shortcuts"));
  PluginTree twice = Sorted(Options());
  // alpha.plg sorts before alpha2.plg by file name, so it is the node the path reaches.
  EXPECT_EQ(twice.FindPath("Explorer\\Shortcuts\\Alpha")->data.path, plugins + "\\alpha.plg");

  TreeNode* explorer = twice.FindPath("Explorer");
  // Removing a folder takes its whole subtree: gamma, alpha and epsilon all go.
  twice.Remove(explorer);
  EXPECT_EQ(twice.FindPath("Explorer\\Gamma"), nullptr);
  EXPECT_EQ(Dump(twice.Roots()), "Delta (delta.plg 2/3/-1)\nSystem\n  Beta (beta.plg 2/3/-1)\n");
}

// For each language, theme and withoutPaths setting, FavoriteTreePath must give the path the scan
// really used, and kOutsideTheme for any plug-in the scan left out.
TEST_F(PluginTreeTest, FavoriteJumpFindsTheNodeWhereTheScanPutIt) {
  const std::vector<std::string> lines = {"alpha.plg", "beta.plg", "gamma.plg", "delta.plg", "epsilon.plg"};
  struct Case {
    std::string language;
    std::string theme;
    bool withoutPaths;
  };
  const Case cases[] = {
      {"english", "", false},         {"russian", "", false},
      {"english", "explorer", false}, {"russian", "Explorer\\Shortcuts", false},
      {"english", "", true},          {"russian", "Explorer", true},
  };
  for (const Case& c : cases) {
    TreeOptions options = Options();
    options.languageName = c.language;
    options.currentTheme = c.theme;
    options.filters.withoutPaths = c.withoutPaths;
    PluginTree tree = Sorted(options);
    for (const std::string& line : lines) {
      SCOPED_TRACE(c.language + " '" + c.theme + "' " + line);
      FavoriteTarget target = FavoriteTreePath(line, options);
      // Where the scan put the plug-in, if it shows at all.
      std::function<const TreeNode*(const PluginTree::Nodes&)> find = [&](const PluginTree::Nodes& nodes) {
        for (const auto& n : nodes) {
          if (n->data.path == plugins + "\\" + line) return static_cast<const TreeNode*>(n.get());
          if (const TreeNode* inner = find(n->children)) return inner;
        }
        return static_cast<const TreeNode*>(nullptr);
      };
      const TreeNode* node = find(tree.Roots());
      if (!node) {
        EXPECT_EQ(target.status, FavoriteTarget::Status::kOutsideTheme);
        continue;
      }
      ASSERT_EQ(target.status, FavoriteTarget::Status::kFound);
      EXPECT_EQ(tree.FindPath(target.path), node) << target.path;
    }
  }
  // A file that does not exist and one with no version both count as kMissing.
  EXPECT_EQ(FavoriteTreePath("missing.plg", Options()).status, FavoriteTarget::Status::kMissing);
  EXPECT_EQ(FavoriteTreePath("noversion.plg", Options()).status, FavoriteTarget::Status::kMissing);
}

TEST_F(PluginTreeTest, BuildFromListTakesExactlyThePluginFilesUnfiltered) {
  TreeOptions options = Options();
  options.currentTheme = "System";
  options.filters.onlySupported = true;
  // The list is taken as given: theme and onlySupported are ignored, so gamma shows; inner.plg
  // from a subfolder is included; noversion.plg, notes.txt and the absent gone.plg are left out.
  PluginTree tree =
      BuildTreeOfFiles({plugins + "\\gamma.plg", plugins + "\\Sub\\inner.plg", plugins + "\\noversion.plg",
                        plugins + "\\notes.txt", plugins + "\\alpha.plg", plugins + "\\gone.plg"},
                       options, FavoriteList({"inner.plg"}));
  tree.Sort();
  EXPECT_EQ(Dump(tree.Roots()),
            "Inner (inner.plg 2/3/-1)\n"
            "Explorer\n"
            "  Gamma (gamma.plg 4/5/-1)\n"
            "  Shortcuts\n"
            "    Alpha (alpha.plg 2/3/-1)\n");
  // The favorite mark matches inner.plg by file name although the list holds a deeper path.
  EXPECT_TRUE(tree.FindPath("Inner")->data.favorite);
}

TEST_F(PluginTreeTest, FavoriteEntriesNameExistingPluginsInTheirLanguageOnly) {
  // One entry per line, in list order; an existing plug-in is captioned by its name in the
  // language asked for, otherwise by the line as written.
  std::vector<FavoriteEntry> entries =
      FavoriteEntries(FavoriteList({"beta.plg", "gone.plg", "GAMMA.plg"}), plugins, "russian");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].caption, "Бета");
  EXPECT_TRUE(entries[0].exists);
  EXPECT_FALSE(entries[1].exists);
  EXPECT_EQ(entries[1].caption, "gone.plg");
  EXPECT_TRUE(entries[2].exists);
  EXPECT_EQ(entries[2].caption, "GAMMA.plg");  // no [russian] section: no english fallback
}

TEST(Favorites, FileRoundTrip) {
  TempFolder temp;
  // FavoritesFilePath appends the fixed file name to the folder given, which here ends in a
  // backslash.
  FavoritesFile file(FavoritesFilePath(temp.Path() + "\\"));
  EXPECT_EQ(file.FileName(), temp.Path() + "\\telquara_favorities.ini");

  // Read of a file that does not exist gives no lines, while Load creates it.
  EXPECT_TRUE(file.Read().Lines().empty());
  EXPECT_FALSE(sys::FileExists(file.FileName()));  // reading alone creates nothing
  EXPECT_TRUE(file.Load().Lines().empty());
  EXPECT_TRUE(sys::FileExists(file.FileName()));

  // Add keeps only the file name, in adding order, duplicates included.
  file.Add("C:\\somewhere\\Plugins\\Sub\\Café.plg");
  file.Add("b.plg");
  file.Add("gone.plg");
  file.Add("b.plg");
  EXPECT_EQ(file.Read().Lines(), (std::vector<std::string>{"Café.plg", "b.plg", "gone.plg", "b.plg"}));
  // Matching ignores case even for É, but the whole file name must match.
  EXPECT_TRUE(file.Read().IsFavorite("D:\\other\\CAFÉ.PLG"));
  EXPECT_FALSE(file.Read().IsFavorite("Café.plg.bak"));

  // Removing drops the first match only and keeps the lines of plug-ins that are not there.
  EXPECT_TRUE(file.Remove("x\\B.PLG"));
  EXPECT_EQ(file.Read().Lines(), (std::vector<std::string>{"Café.plg", "gone.plg", "b.plg"}));
  EXPECT_FALSE(file.Remove("none.plg"));

  // Save replaces every line.
  file.Save({"z.plg", "a.plg"});
  std::optional<std::vector<std::string>> raw = shared::ReadTextLines(file.FileName());
  EXPECT_EQ(*raw, (std::vector<std::string>{"z.plg", "a.plg"}));

  // 8-bit lines in the ANSI code page, any line end.
  TempFolder plain;
  // An empty line is kept as an empty entry, and the last line needs no line end.
  std::string name = plain.Write("fav.ini", sys::Utf8ToAnsi("é.plg") + "\nb.plg\r\n\r\nc.plg\rlast");
  EXPECT_EQ(FavoritesFile(name).Read().Lines(), (std::vector<std::string>{"é.plg", "b.plg", "", "c.plg", "last"}));
}
