/*
 * Checks how a parsed plug-in turns into snapshot items, the registry keys and values whose state
 * an undo file must hold, and the text every registry snapshot starts with. The plug-in is written
 * into a temporary folder, read through sys::IniReader and parsed for language english and OsCode
 * XP.
 */
#include "tweakmanager/undo/plugin_snapshot.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "sys/ini.h"

namespace {

using shared::SnapshotItem;
using testing_support::TempFolder;

// Nine objects give seven items: the read-only edit locked and the label note give none. The [sub]
// in a key path is replaced by the sub string of the [english] section.
TEST(RegSnapshotItems, PluginObjectsAndTheKeysTheyDelete) {
  TempFolder folder;
  std::string file =
      folder.Write("p.plg",
                   "[main]\r\nversion=1\r\nobjects=plain,locked,note,box,path,edit,both,machine,hive\r\n"
                   "[english]\r\nplain_title=Plain one\r\nsub=Expanded\r\n"
                   "[plain]\r\nType=CheckBox\r\nKeyPath=\\Software\\A\r\nValName=v\r\n"
                   "[locked]\r\nType=edit\r\nreadonly=1\r\nKeyPath=\\Software\\B\r\n"
                   "[note]\r\nType=label\r\nKeyPath=\\Software\\C\r\n"
                   "[box]\r\nType=checkbox\r\nKeyPath=\\Software\\[sub]\r\nDelete_key=1\r\n"
                   "[path]\r\nType=checkbox\r\nRootKey=hkey_local_machine\r\nKeyPath=\\Software\\D\r\n"
                   "Delete_key=0\r\nDelete_key_path=\\Software\\[sub]\\Old\r\n"
                   "[edit]\r\nType=edit\r\nKeyPath=\\Software\\E\r\nValName=e\r\nDelete_key_if_empty=1\r\n"
                   "[both]\r\nType=edit\r\nKeyPath=\\Software\\F\r\nDelete_key_if_empty=1\r\n"
                   "Delete_value_if_empty=1\r\n"
                   "[machine]\r\nType=spinedit\r\nKeyPath=\\Software\\G\r\nKeyPathAllusers=\\Software\\H\r\n"
                   "ValName=n\r\n"
                   "[hive]\r\nType=combobox\r\nRootKeyAllUsers=hkey_users\r\nKeyPath=\\Software\\I\r\n");
  sys::IniReader ini(file);
  tweakmanager::PluginFile plugin(ini, "english", "XP");

  // With both switches false each item uses KeyPath and RootKey. Delete_key=1 makes the deleted
  // path the key path itself, Delete_key_path gives one explicitly, and Delete_key_if_empty with a
  // value name gives the key path; both, with no value name, gives none.
  std::vector<SnapshotItem> items = tweakmanager::SnapshotItems(plugin, false, false);
  ASSERT_EQ(items.size(), 7u);
  auto expect = [](const SnapshotItem& item, std::string root, std::string path, std::string value,
                   std::string deleted) {
    EXPECT_EQ(item.rootName, root);
    EXPECT_EQ(item.keyPath, path);
    EXPECT_EQ(item.valueName, value);
    EXPECT_EQ(item.deletedKeyPath, deleted);
  };
  EXPECT_EQ(items[0].title, "Plain one");
  expect(items[0], "HKEY_CURRENT_USER", "\\Software\\A", "v", "");
  expect(items[1], "HKEY_CURRENT_USER", "\\Software\\Expanded", "", "\\Software\\Expanded");
  expect(items[2], "HKEY_LOCAL_MACHINE", "\\Software\\D", "", "\\Software\\Expanded\\Old");
  expect(items[3], "HKEY_CURRENT_USER", "\\Software\\E", "e", "\\Software\\E");
  expect(items[4], "HKEY_CURRENT_USER", "\\Software\\F", "", "");
  expect(items[5], "HKEY_CURRENT_USER", "\\Software\\G", "n", "");
  expect(items[6], "HKEY_CURRENT_USER", "\\Software\\I", "", "");

  // With both switches true only the two objects having an all-users path or root appear: machine
  // takes KeyPathAllusers but keeps its default root, and hive takes RootKeyAllUsers with its
  // ordinary KeyPath.
  std::vector<SnapshotItem> allUsers = tweakmanager::SnapshotItems(plugin, true, true);
  ASSERT_EQ(allUsers.size(), 2u);
  expect(allUsers[0], "HKEY_CURRENT_USER", "\\Software\\H", "n", "");  // an all-users path keeps the root
  expect(allUsers[1], "HKEY_USERS", "\\Software\\I", "", "");
}

TEST(RegSnapshotItems, HeaderNamesTheProgram) {
  std::string header = tweakmanager::RegSnapshotHeader();
  // rfind with position 0 is a starts-with check: REGEDIT4, an empty line, then a comment line.
  EXPECT_EQ(header.rfind("REGEDIT4\r\n\r\n;", 0), 0u);
  EXPECT_NE(header.find(";-------- Zarnik Utilities Tweak Manager ---------;\r\n"), std::string::npos);
  // The header ends with an empty line, so registry sections can follow it directly.
  EXPECT_TRUE(header.ends_with("---------;\r\n\r\n"));
}

}  // namespace
