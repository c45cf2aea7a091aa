// Corrupt and hostile files, each a fixture that once broke a reader: the readers give the sound
// behaviour, lose nothing and stay inside the program's folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/favorites.h"
#include "tweakmanager/model/plugin_tree.h"

using namespace tweakmanager;
using testing_support::Fixture;
using testing_support::TempFolder;

// A folder standing where the file should be cannot be read. Read and Load give empty lists, the
// folder is left in place, and Add throws because the change cannot be stored.
TEST(BadFavorites, AnUnreadableFileCountsAsEmptyAndIsNeitherReplacedNorThrown) {
  TempFolder temp;
  FavoritesFile file(temp.MakeFolder("telquara_favorities.ini"));
  EXPECT_TRUE(file.Read().Lines().empty());
  EXPECT_TRUE(file.Load().Lines().empty());
  EXPECT_TRUE(sys::DirectoryExists(file.FileName()));
  EXPECT_ANY_THROW(file.Add("a.plg"));  // a change that cannot be stored is reported, not lost
}

// The fixture's five lines are all kept. Only autologon.plg both appears with its caption in
// FavoriteEntries and resolves through FavoriteTreePath.
TEST(BadFavorites, DevicesAndPathsOutsidePluginsAreNoFavourites) {
  TempFolder temp;
  temp.Write("telquara_favorities.ini", Fixture("favourites_devices_traversal.ini"));
  temp.Write("Plugins\\autologon.plg", "[main]\r\nversion=1\r\nobjects=o\r\n[english]\r\nname=Automatic log on\r\n");
  FavoriteList favorites = FavoritesFile(temp.Path() + "\\telquara_favorities.ini").Read();
  ASSERT_EQ(favorites.Lines().size(), 5u);
  std::vector<std::string> shown;
  for (const FavoriteEntry& entry : FavoriteEntries(favorites, temp.Path() + "\\Plugins", "english"))
    if (entry.exists) shown.push_back(entry.caption);
  EXPECT_EQ(shown, std::vector<std::string>{"Automatic log on"});
  TreeOptions options;
  options.pluginsFolder = temp.Path() + "\\Plugins";
  options.languageName = "english";
  // kFound must come for exactly the line naming the real plug-in.
  for (const std::string& line : favorites.Lines())
    EXPECT_EQ(FavoriteTreePath(line, options).status == FavoriteTarget::Status::kFound, line == "autologon.plg")
        << line;
}

namespace {

// Every caption of the tree, depth first, with its depth.
void Captions(const PluginTree::Nodes& nodes, int depth, std::vector<std::pair<int, std::string>>& out) {
  // Pre-order walk: a node's caption precedes its children's, which sit one depth lower, so the
  // final entry is the last node visited.
  for (const auto& node : nodes) {
    out.emplace_back(depth, node->text);
    Captions(node->children, depth + 1, out);
  }
}

// Follows first children from the first root down to a node without children. An empty tree gives
// null.
const TreeNode* Leaf(const PluginTree& tree) {
  const TreeNode* node = tree.Roots().empty() ? nullptr : tree.Roots().front().get();
  while (node && !node->children.empty()) node = node->children.front().get();
  return node;
}

}  // namespace

// For each fixture the tree must end with the plug-in at the given depth and give no empty
// caption. It must keep backslashes out of the folder captions above the plug-in and find the
// plug-in again from the path GetTreePath builds.
TEST(BadPluginTree, PathsAreBuiltAndFoundTheSameWayWithoutEmptyOrRunawayParts) {
  const struct {
    const char* fixture;
    std::string path;  // of the plug-in node
    int depth;
  } cases[] = {
      {"plugin_name_backslash.plg", "Security\\Bad\\Name", 1},
      {"plugin_theme_empty_parts.plg", "x\\Empty parts", 1},
      {"plugin_theme_200_levels.plg", "", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempFolder temp;
    temp.Write(std::string("Plugins\\") + c.fixture, Fixture(c.fixture));
    TreeOptions options;
    options.pluginsFolder = temp.Path() + "\\Plugins";
    options.languageName = "english";
    options.osCode = "XP";
    PluginTree tree = ScanPluginsFolder(options, FavoriteList());
    const TreeNode* plugin = Leaf(tree);
    ASSERT_NE(plugin, nullptr);
    EXPECT_FALSE(plugin->data.IsFolder());
    std::vector<std::pair<int, std::string>> captions;
    Captions(tree.Roots(), 0, captions);
    EXPECT_EQ(captions.back().first, c.depth);
    for (const auto& [depth, caption] : captions) {
      EXPECT_FALSE(caption.empty());
      // The plug-in's own caption may keep a backslash: in the first case it sits at depth 1, yet
      // its path has three parts.
      if (depth < c.depth) {
        EXPECT_EQ(caption.find('\\'), std::string::npos) << caption;
      }
    }
    std::string path = GetTreePath(tree, plugin);
    // The 200-level path is not spelled out; only its round trip is checked.
    if (!c.path.empty()) {
      EXPECT_EQ(path, c.path);
    }
    EXPECT_EQ(tree.FindPath(path), plugin);
    // Selecting by that path while building must pick a node with the plug-in's caption.
    EXPECT_EQ(BuildPluginTree(options, FavoriteList(), path).selected->text, plugin->text);
  }
}

// Two million bytes of CR LF pairs give a million empty lines before the one real entry. All count
// as lines, yet only the real one yields an entry.
TEST(BadFavorites, AMillionEmptyLinesNameNothing) {
  TempFolder temp;
  temp.Write("Plugins\\autologon.plg", "[main]\r\nversion=1\r\nobjects=o\r\n[english]\r\nname=Automatic log on\r\n");
  std::string lines(2'000'000, '\r');
  for (size_t i = 1; i < lines.size(); i += 2) lines[i] = '\n';
  FavoriteList favorites(FavoritesFile(temp.Write("telquara_favorities.ini", lines + "autologon.plg\r\n")).Read());
  EXPECT_EQ(favorites.Lines().size(), 1'000'001u);
  // An unrelated folder path is still no favourite among the empty lines.
  EXPECT_FALSE(favorites.IsFavorite("C:\\x\\"));
  std::vector<FavoriteEntry> entries = FavoriteEntries(favorites, temp.Path() + "\\Plugins", "english");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].caption, "Automatic log on");
}

// UTF-16 files cut at an odd length or holding a lone surrogate read the same through the parsed reader as
// through the profile functions, and a plug-in of that kind still takes its place in the tree.
TEST(BadIniFiles, BrokenUtf16ReadsAsTheProfileFunctionsReadIt) {
  // Each fixture is compared key by key: the sections, each section's keys and each value must
  // equal what IniFile's profile reading gives.
  for (const char* fixture : {"ini_utf16_odd_equals.ini", "ini_utf16_odd_length.ini", "ini_lone_surrogate_key.ini"}) {
    SCOPED_TRACE(fixture);
    TempFolder temp;
    std::string file = temp.Write("Plugins\\broken.plg", Fixture(fixture));
    sys::IniFile profile(file);
    sys::IniReader parsed(file);
    ASSERT_EQ(parsed.ReadSections(), profile.ReadSections());
    for (const std::string& section : profile.ReadSections()) {
      ASSERT_EQ(parsed.ReadSection(section), profile.ReadSection(section)) << section;
      for (const std::string& key : profile.ReadSection(section))
        EXPECT_EQ(parsed.ReadString(section, key, "<none>"), profile.ReadString(section, key, "<none>"))
            << section << " " << key;
    }
    TreeOptions options;
    options.pluginsFolder = temp.Path() + "\\Plugins";
    options.languageName = "english";
    PluginTree tree = ScanPluginsFolder(options, FavoriteList());
    // The tree is empty exactly when IsPluginFile rejects the profile reading of the file.
    EXPECT_EQ(tree.Empty(), !IsPluginFile(profile));
  }
}
