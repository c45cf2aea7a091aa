// History-list places of a test's own: keys below its registry key, folders below its temporary folder.
#pragma once

#include "cleanmanager/engine/history_lists.h"
#include "support/registry_key.h"
#include "support/temp_folder.h"

namespace cleantest {

inline cleanmanager::HistoryPlaces TestHistoryPlaces(const testing_support::TestRegistryKey& key,
                                                     const testing_support::TempFolder& folder) {
  cleanmanager::HistoryPlaces places;
  places.userBase = key.Path("User");
  places.classesRoot = HKEY_CURRENT_USER;
  places.classesBase = key.Path("Classes");
  places.recentFolder = folder.MakeFolder("Recent");
  places.netHoodFolder = folder.MakeFolder("NetHood");
  places.sendToFolder = folder.MakeFolder("SendTo");
  places.templatesFolder = folder.MakeFolder("Templates");
  places.systemFolders = shared::QuerySystemFolders();
  return places;
}

}  // namespace cleantest
