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
#include "tweakmanager/favorites.h"
#include "tweakmanager/plugin_tree.h"

using namespace tweakmanager;
using testing_support::Fixture;
using testing_support::TempFolder;

TEST(BadFavorites, AnUnreadableFileCountsAsEmptyAndIsNeitherReplacedNorThrown) {
  TempFolder temp;
  FavoritesFile file(temp.MakeFolder("telquara_favorities.ini"));
  EXPECT_TRUE(file.Read().Lines().empty());
  EXPECT_TRUE(file.Load().Lines().empty());
  EXPECT_TRUE(sys::DirectoryExists(file.FileName()));
  EXPECT_ANY_THROW(file.Add("a.plg"));  // a change that cannot be stored is reported, not lost
}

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
  for (const std::string& line : favorites.Lines())
    EXPECT_EQ(FavoriteTreePath(line, options).status == FavoriteTarget::Status::kFound, line == "autologon.plg")
        << line;
}
