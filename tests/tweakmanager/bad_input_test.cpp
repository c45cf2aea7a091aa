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
