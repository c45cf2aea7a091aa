/*
 * Reads the services key of HKEY_LOCAL_MACHINE into list rows and info records, and asks the
 * service control manager to query, start and stop services. Manager and service handles are
 * ServiceHandle objects that close when they go out of scope, so each public call opens and closes
 * its own handles. Starting and stopping send one request and then poll through WaitForState until
 * the target state, a settled other state or the time bound. The registry functions share the
 * caller's sys::Registry: each sets its root to HKEY_LOCAL_MACHINE first, and those that open a
 * key close it before returning.
 */
#include "autorunmanager/services.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "sys/handles.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "sys/win32_error.h"

namespace autorun {
namespace {

// Handles of the service control manager and of its services.
struct ServiceHandleTraits {
  // The open calls return a null SC_HANDLE on failure, so null is the value that means no handle.
  static SC_HANDLE Invalid() { return nullptr; }
  static bool IsValid(SC_HANDLE handle) { return handle != nullptr; }
  static void Close(SC_HANDLE handle) { CloseServiceHandle(handle); }
};
using ServiceHandle = sys::UniqueResource<SC_HANDLE, ServiceHandleTraits>;

ServiceHandle OpenManager(std::string_view machine) {
  std::wstring wide = sys::Widen(machine);
  // An empty machine passes nullptr, which the API takes as the local computer. The wide copy is
  // held in a local so its c_str stays valid during the call.
  return ServiceHandle(OpenSCManagerW(machine.empty() ? nullptr : wide.c_str(), nullptr, SC_MANAGER_CONNECT));
}

// Empty when QueryServiceStatus fails, so callers can tell a failed query from a real state.
std::optional<SERVICE_STATUS> QueryStatus(SC_HANDLE service) {
  SERVICE_STATUS status{};
  if (!QueryServiceStatus(service, &status)) return std::nullopt;
  return status;
}

// Waits while the service is pending towards target: after each wait hint the state is queried
// again; a failed query, a check point that went back, a service that settled in another state or
// the overall bound ends the wait. Returns the last state seen.
DWORD WaitForState(SC_HANDLE service, SERVICE_STATUS status, DWORD target) {
  // The bound is absolute, so many short sleeps still end after about kServiceWaitMs;
  // GetTickCount64 does not wrap as the 32-bit tick count does.
  const ULONGLONG deadline = GetTickCount64() + kServiceWaitMs;
  while (status.dwCurrentState != target) {
    DWORD checkPoint = status.dwCheckPoint;
    // The wait hint is clamped to 10..1000 ms: a hint of 0 sleeps 10 ms, a hint of 5000 sleeps
    // 1000 ms, so the state is checked again at least each second.
    Sleep(std::clamp<DWORD>(status.dwWaitHint, 10, 1000));
    std::optional<SERVICE_STATUS> next = QueryStatus(service);
    if (!next) break;
    status = *next;
    // A check point lower than the one before means the service's progress report started over, so
    // the wait ends with the state just read.
    if (status.dwCheckPoint < checkPoint) break;
    const bool pending =
        status.dwCurrentState == SERVICE_START_PENDING || status.dwCurrentState == SERVICE_STOP_PENDING ||
        status.dwCurrentState == SERVICE_CONTINUE_PENDING || status.dwCurrentState == SERVICE_PAUSE_PENDING;
    // A state that is neither pending nor the target, such as stopped while waiting for running,
    // is taken as settled, so the loop stops instead of waiting out the bound.
    if (!pending && status.dwCurrentState != target) break;
    if (GetTickCount64() >= deadline) break;
  }
  // The target when it was reached; otherwise the last state read, which is the previous one when
  // the final query failed.
  return status.dwCurrentState;
}

// kServicesKey starts with a backslash, so the result is a root-relative path such as
// \System\CurrentControlSet\Services\Name that can follow a root name, as in keyText.
std::string ServiceKeyPath(std::string_view name) { return std::string(kServicesKey) + "\\" + std::string(name); }

}  // namespace

// Message numbers index kDefaultMessages: SERVICE_RUNNING (4) gives 9, "Running"; SERVICE_STOPPED
// and any unknown value give 8, "Stopped".
int ServiceStateMessage(int state) {
  switch (state) {
    case SERVICE_START_PENDING:
      return 11;
    case SERVICE_STOP_PENDING:
      return 12;
    case SERVICE_RUNNING:
      return 9;
    case SERVICE_CONTINUE_PENDING:
      return 13;
    case SERVICE_PAUSE_PENDING:
      return 14;
    case SERVICE_PAUSED:
      return 10;
    default:
      return 8;
  }
}

// Each failure on the way (manager, service, query) falls back to SERVICE_STOPPED, so a service
// that cannot be opened shows as stopped.
int ServiceGetStatus(std::string_view machine, std::string_view name) {
  ServiceHandle manager = OpenManager(machine);
  if (!manager) return SERVICE_STOPPED;
  ServiceHandle service(OpenServiceW(manager.Get(), sys::Widen(name).c_str(), SERVICE_QUERY_STATUS));
  if (!service) return SERVICE_STOPPED;
  std::optional<SERVICE_STATUS> status = QueryStatus(service.Get());
  return status ? static_cast<int>(status->dwCurrentState) : SERVICE_STOPPED;
}

bool ServiceStart(std::string_view machine, std::string_view name) {
  // Stays stopped unless the start request was accepted and a first status was read; only then
  // does WaitForState decide the result.
  DWORD state = SERVICE_STOPPED;
  ServiceHandle manager = OpenManager(machine);
  if (manager) {
    ServiceHandle service(OpenServiceW(manager.Get(), sys::Widen(name).c_str(), SERVICE_START | SERVICE_QUERY_STATUS));
    if (service && StartServiceW(service.Get(), 0, nullptr))
      if (std::optional<SERVICE_STATUS> status = QueryStatus(service.Get()))
        state = WaitForState(service.Get(), *status, SERVICE_RUNNING);
  }
  return state == SERVICE_RUNNING;
}

bool ServiceStop(std::string_view machine, std::string_view name) {
  // 0 is no service state, so any failure before the wait makes the call return false.
  DWORD state = 0;
  ServiceHandle manager = OpenManager(machine);
  if (manager) {
    ServiceHandle service(OpenServiceW(manager.Get(), sys::Widen(name).c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS));
    SERVICE_STATUS status{};
    // The status ControlService fills is not used; the state is queried again before waiting.
    if (service && ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
      if (std::optional<SERVICE_STATUS> queried = QueryStatus(service.Get()))
        state = WaitForState(service.Get(), *queried, SERVICE_STOPPED);
  }
  return state == SERVICE_STOPPED;
}

// The service name is the last sub-item; a row without sub-items gets a static empty string, so
// the returned reference stays valid.
const std::string& ServiceRow::Name() const {
  static const std::string empty;
  return subItems.empty() ? empty : subItems.back();
}

// An index past the sub-items gives the static empty string instead of reading out of range.
const std::string& ServiceRow::SubItem(size_t i) const {
  static const std::string empty;
  return i < subItems.size() ? subItems[i] : empty;
}

// Column 0 and below compare captions, column n compares sub-item n-1, and a missing sub-item
// compares as empty text, which sorts before any other. string_view::compare goes by character
// codes, so "a" sorts after "Z".
int CompareServiceColumn(const ServiceRow& a, const ServiceRow& b, int column) {
  auto text = [column](const ServiceRow& row) -> std::string_view {
    if (column <= 0) return row.caption;
    size_t i = static_cast<size_t>(column - 1);
    return i < row.subItems.size() ? std::string_view(row.subItems[i]) : std::string_view();
  };
  return text(a).compare(text(b));
}

void SortServiceRows(std::vector<ServiceRow>& rows, int column) {
  // stable_sort keeps rows with equal text in their previous order, which after loading is the
  // registry's order.
  std::stable_sort(rows.begin(), rows.end(), [column](const ServiceRow& a, const ServiceRow& b) {
    return CompareServiceColumn(a, b, column) < 0;
  });
}

std::vector<ServiceRow> LoadServiceRows(sys::Registry& registry, const shared::MessageTable& messages,
                                        const StartTypeTexts& startTexts) {
  std::vector<ServiceRow> rows;
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKeyReadOnly(kServicesKey)) return rows;
  std::vector<std::string> names = registry.GetKeyNames();
  // services is opened from the registry's current key with an empty subpath, so the loop reads
  // each subkey through it after the shared registry object has closed its key.
  sys::RegistryKey services = registry.Key().Open("");
  registry.CloseKey();
  for (const std::string& name : names) {
    ServiceRow row;
    row.caption = name;
    // Item 5 stands for a missing or unreadable Start value.
    int startItem = 5;
    if (sys::RegistryKey key = services.Open(name)) {
      // Only a REG_SZ DisplayName replaces the caption; otherwise the row keeps the key name.
      if (std::optional<sys::RegistryValue> display = key.ReadValue("DisplayName"); display && display->type == REG_SZ)
        row.caption = sys::RegistryDataText(display->data);
      if (std::optional<sys::RegistryValue> start = key.ReadValue("Start");
          start && start->type == REG_DWORD && start->data.size() == sizeof(DWORD)) {
        // The size check above guarantees four bytes to read; values above 5 keep item 5, so
        // startTexts is never indexed past its six items.
        DWORD value = *reinterpret_cast<const DWORD*>(start->data.data());
        if (value <= 5) startItem = static_cast<int>(value);
      }
    }
    // The state is always read from the local machine, with a manager connection per service.
    int state = ServiceGetStatus("", name);
    // Order matters: the start text, the state text, then the name, which Name() takes as the last
    // sub-item.
    row.subItems = {startTexts[startItem], messages[ServiceStateMessage(state)], name};
    row.stateImage = state == SERVICE_RUNNING ? 0 : 1;
    rows.push_back(std::move(row));
  }
  // Column 2 is sub-item 1, the state text, so rows are grouped by state and keep the registry
  // order inside each group.
  SortServiceRows(rows, 2);
  return rows;
}

ServiceInfo ReadServiceInfo(sys::Registry& registry, std::string_view name, const FolderList& folders,
                            const shared::MessageTable& messages) {
  ServiceInfo info;
  info.keyText = "HKEY_LOCAL_MACHINE" + ServiceKeyPath(name);
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  if (registry.OpenKeyReadOnly(ServiceKeyPath(name))) {
    info.imagePath = registry.ReadString("ImagePath").value_or(std::string());
    info.description = registry.ReadString("Description").value_or(std::string());
    // Start is taken as read, without the 0..5 check LoadServiceRows makes; when it is missing
    // startItem stays 5.
    if (std::optional<uint32_t> start = registry.ReadInteger("Start")) info.startItem = static_cast<int>(*start);
    registry.CloseKey();
  }
  // Runs even when the key could not be opened, with an empty image path then.
  info.fileInfo = FileInfoText(ExtractCommandFile(info.imagePath, folders), messages);
  return info;
}

std::string ServiceTipText(const ServiceInfo& info, const shared::MessageTable& messages) {
  // Messages 15 to 17 head the key, the command and the file info; the service's own description
  // follows on the last line with no heading.
  return messages[15] + ": " + info.keyText + "\n\r\n\r" + messages[16] + ": " + info.imagePath + "\n\r\n\r" +
         messages[17] + ": " + info.fileInfo + "\n\r" + info.description;
}

bool SetServiceStartType(sys::Registry& registry, std::string_view name, int startType) {
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  // The && skips the write when the key cannot be opened; CloseKey below runs in both cases.
  bool written =
      registry.OpenKey(ServiceKeyPath(name), false) && registry.WriteInteger("Start", static_cast<uint32_t>(startType));
  registry.CloseKey();
  return written;
}

bool DeleteServiceKey(sys::Registry& registry, std::string_view name) {
  if (name.empty()) return false;  // would name the services key itself
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  return registry.DeleteKey(ServiceKeyPath(name));
}

// For example "HKEY_LOCAL_MACHINE\System\CurrentControlSet\Services\Name: " followed by the text
// of the registry's last error code.
std::string ServiceKeyErrorText(const sys::Registry& registry, std::string_view name) {
  return "HKEY_LOCAL_MACHINE" + ServiceKeyPath(name) + ": " +
         sys::ErrorText(static_cast<uint32_t>(registry.LastError()));
}

}  // namespace autorun
