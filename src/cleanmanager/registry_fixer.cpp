/*
 * Deletes one fix target through RegistryPlaces: after checking the root and category range,
 * categories 0 to 4 delete a key and higher ones a value.
 */
#include "cleanmanager/registry_fixer.h"

namespace cleanmanager {

RegistryFixResult FixRegistryTarget(const RegistryPlaces& places, const RegistryFixTarget& target) {
  if (!RegistryPlaces::KnownRoot(target.root) || target.category < 0 || target.category >= kRegistryCategoryCount)
    return RegistryFixResult::kSkipped;
  bool deleted = target.category <= 4 ? places.DeleteKey(target.root, target.key)
                                      : places.DeleteValue(target.root, target.key, target.valueName);
  return deleted ? RegistryFixResult::kDeleted : RegistryFixResult::kFailed;
}

}  // namespace cleanmanager
