// The fixer's deletion of what a result row names: the row's key with its subkeys, or for a finding
// about a value (categories 5 to 8, and a file type that holds more than its missing class) that
// value alone. The entry is looked at again first: one that changed since the search stays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cleanmanager/engine/registry_scan.h"

namespace cleanmanager {

// What one checked row names, taken before the fixer starts, so nothing the user does to the list
// while it runs changes what is deleted.
struct RegistryFixTarget {
  intptr_t rowId = 0;  // finds the row again, wherever it moved
  RegistryFinding finding;
};

enum class RegistryFixResult { kDeleted, kFailed, kSkipped, kChanged };

// kSkipped for a root or category the fixer does not know; kChanged when the entry no longer gives
// the finding (nothing is deleted); kFailed when the key does not open or the deletion is refused.
[[nodiscard]] RegistryFixResult FixRegistryTarget(RegistryScan& scan, const RegistryPlaces& places,
                                                  const RegistryFixTarget& target);

}  // namespace cleanmanager
