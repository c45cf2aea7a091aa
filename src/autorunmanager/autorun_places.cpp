#include "autorunmanager/autorun_places.h"

namespace autorun {
}  // namespace autorun
