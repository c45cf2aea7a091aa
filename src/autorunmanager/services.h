// Services and drivers: the subkeys of the services key with their display name, start type and the
// service control manager's current state; starting, stopping, the start type and deleting the key.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "autorunmanager/command_file.h"
#include "shared/language.h"

namespace sys {
class Registry;
}

namespace autorun {

inline constexpr std::string_view kServicesKey = "\\System\\CurrentControlSet\\Services";

// States of the service control manager (1 stopped ... 7 paused) and the message number of each text.
int ServiceStateMessage(int state);

// The machine is empty for the local one. A service that cannot be opened or queried counts as
// stopped (1).
int ServiceGetStatus(std::string_view machine, std::string_view name);
// Start or stop and wait until the service runs or stops; true when it was last seen in that state.
// The wait follows the service's wait hints and check points and ends after at most kServiceWaitMs.
inline constexpr unsigned kServiceWaitMs = 30000;
bool ServiceStart(std::string_view machine, std::string_view name);
bool ServiceStop(std::string_view machine, std::string_view name);

// The six items of the start-type box; item i stands for the "Start" value i, item 5 also for none.
using StartTypeTexts = std::array<std::string, 6>;

// A row of the services list: caption, sub-items start text, state text, service name.
struct ServiceRow {
  std::string caption;
  std::vector<std::string> subItems;
  int stateImage = 1;  // 0 running, else 1

  const std::string& Name() const;  // the last sub-item
  const std::string& SubItem(size_t i) const;
};

// Every subkey of the services key in the registry's order, then sorted by the state text.
std::vector<ServiceRow> LoadServiceRows(sys::Registry& registry, const shared::MessageTable& messages,
                                        const StartTypeTexts& startTexts);
// Sorts ascending by a column (0 caption, 1 to 3 sub-items 0 to 2), by character codes; rows of
// equal texts keep their order.
void SortServiceRows(std::vector<ServiceRow>& rows, int column);
// The compare of one column: < 0, 0, > 0.
int CompareServiceColumn(const ServiceRow& a, const ServiceRow& b, int column);

// What the info panel shows of a service.
struct ServiceInfo {
  std::string keyText;  // "HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\" + name
  std::string imagePath;
  std::string description;
  std::string fileInfo;  // FileInfoText of the image path's command file
  int startItem = 5;     // "Start" when it is a DWORD, else 5 (a DWORD past 5 is given as it is)
  std::string MemoText() const { return fileInfo + " " + description; }
};
ServiceInfo ReadServiceInfo(sys::Registry& registry, std::string_view name, const FolderList& folders,
                            const shared::MessageTable& messages);
// The part of a row's tool tip after the column lines: key, command and description.
std::string ServiceTipText(const ServiceInfo& info, const shared::MessageTable& messages);

// Writes "Start" into the service's own key; false (nothing written) when the key does not exist.
[[nodiscard]] bool SetServiceStartType(sys::Registry& registry, std::string_view name, int startType);
// Deletes the service's key with all its subkeys; the service control manager is not told.
[[nodiscard]] bool DeleteServiceKey(sys::Registry& registry, std::string_view name);
// The service's key and the registry's last error, for a write or deletion it refused.
std::string ServiceKeyErrorText(const sys::Registry& registry, std::string_view name);

}  // namespace autorun
