/*
 * Deletes the registry entry one fixer row names, but only after checking that its root and
 * category are known and that a fresh look at the entry still produces the same finding.
 */
#include "cleanmanager/engine/registry_fixer.h"

namespace cleanmanager {

RegistryFixResult FixRegistryTarget(RegistryScan& scan, const RegistryPlaces& places, const RegistryFixTarget& target) {
  const RegistryFinding& finding = target.finding;
  if (!RegistryPlaces::KnownRoot(finding.root) || finding.category < 0 || finding.category >= kRegistryCategoryCount)
    return RegistryFixResult::kSkipped;
  // A finding that the recheck no longer reproduces, for example because its data changed, is left
  // alone and reported as kChanged.
  if (!scan.StillFound(finding)) return RegistryFixResult::kChanged;
  bool deleted = finding.deletesValue ? places.DeleteValue(finding.root, finding.key, finding.valueName)
                                      : places.DeleteKey(finding.root, finding.key);
  return deleted ? RegistryFixResult::kDeleted : RegistryFixResult::kFailed;
}

}  // namespace cleanmanager
