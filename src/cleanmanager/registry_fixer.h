// The fixer's deletion of what a result row names: the row's key with its subkeys for categories 0
// to 4, the row's value for categories 5 to 8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cleanmanager/registry_scan.h"

namespace cleanmanager {

// What one checked row names, taken before the fixer starts, so nothing the user does to the list
// while it runs changes what is deleted.
struct RegistryFixTarget {
  intptr_t rowId = 0;  // finds the row again, wherever it moved
  std::string root, key;
  std::string valueName;  // the real name: empty for a default value
  int category = 0;
};

enum class RegistryFixResult { kDeleted, kFailed, kSkipped };

// kSkipped for a root or category the fixer does not know; kFailed when the key does not open or
// the deletion is refused.
RegistryFixResult FixRegistryTarget(const RegistryPlaces& places, const RegistryFixTarget& target);

}  // namespace cleanmanager
