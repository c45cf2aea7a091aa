/*
 * Exercises the service functions against a real service. The fixture installs a demand-start,
 * own-process service through the service control manager, pointing at zarnik_test_service.exe
 * next to the test executable, and the destructor stops it, deletes it and removes its registry
 * key. Each test reads rows through LoadServiceRows, using six start-type texts whose values show
 * which index was chosen, and looks one up by key name with Find.
 */
#include "autorunmanager/services.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "fixtures.h"
#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"

namespace {

using autorun::ServiceRow;
using autorun_testing::Messages;

// A name of this test process.
std::string OwnName(std::string name) {
  // Adding the process ID gives different names to test processes that run at the same time.
  name += std::to_string(GetCurrentProcessId());
  return name;
}

// A Start value of n shows text n+1: demand start (3) shows "4", Start 2 shows "3", and a key
// whose Start is not a DWORD shows the last one, "6".
const autorun::StartTypeTexts kStartTexts = {"1", "2", "3", "4", "5", "6"};

// A service of the test's own, installed through the service control manager and removed after.
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() : name_(OwnName("ZarnikTestService")) {
    // Creating the service requires administrative rights; a failure is reported with
    // GetLastError, and the test continues.
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    std::string path = sys::ExtractFilePath(sys::ModuleFileName());
    path += "zarnik_test_service.exe";
    // The binary path is quoted because the folder may contain spaces.
    std::wstring binary = L"\"" + sys::Widen(path) + L"\"";
    SC_HANDLE service = CreateServiceW(manager, sys::Widen(name_).c_str(), L"Zarnik Test Service", SERVICE_ALL_ACCESS,
                                       SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                       binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(service) << GetLastError();
    if (service) CloseServiceHandle(service);
    CloseServiceHandle(manager);
  }
  ~ServicesTest() override {
    // The service is stopped first, so that DeleteService is not held up by a running instance.
    autorun::ServiceStop("", name_);
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (SC_HANDLE service = OpenServiceW(manager, sys::Widen(name_).c_str(), DELETE)) {
      DeleteService(service);
      CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    // The key is also removed directly, and the result is ignored because it may already be gone.
    sys::Registry registry(HKEY_LOCAL_MACHINE);
    (void)registry.DeleteKey(std::string(autorun::kServicesKey) + "\\" + name_);
  }

  // Returns a pointer into rows, which is valid only while that vector lives unchanged; null when
  // no row has the name.
  const ServiceRow* Find(const std::vector<ServiceRow>& rows, std::string_view name) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const ServiceRow& r) { return r.Name() == name; });
    return it == rows.end() ? nullptr : &*it;
  }

  std::string name_;
  sys::Registry registry_;
};

// A stopped service has stateImage 1 and a running one has 0; the sub-items are the start text,
// the state text and the key name.
TEST_F(ServicesTest, StartAndStopThroughTheServiceManager) {
  EXPECT_EQ(autorun::ServiceGetStatus("", name_), SERVICE_STOPPED);
  std::vector<ServiceRow> rows = autorun::LoadServiceRows(registry_, Messages(), kStartTexts);
  const ServiceRow* row = Find(rows, name_);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->caption, "Zarnik Test Service");
  EXPECT_EQ(row->subItems, (std::vector<std::string>{"4", "Stopped", name_}));
  EXPECT_EQ(row->stateImage, 1);

  EXPECT_TRUE(autorun::ServiceStart("", name_));
  EXPECT_EQ(autorun::ServiceGetStatus("", name_), SERVICE_RUNNING);
  rows = autorun::LoadServiceRows(registry_, Messages(), kStartTexts);
  ASSERT_TRUE(Find(rows, name_));
  EXPECT_EQ(Find(rows, name_)->SubItem(1), "Running");
  EXPECT_EQ(Find(rows, name_)->stateImage, 0);
  // Ordered by the state text: "Running" before "Stopped".
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].subItems[1], rows[i].subItems[1]);

  EXPECT_TRUE(autorun::ServiceStop("", name_));
  EXPECT_EQ(autorun::ServiceGetStatus("", name_), SERVICE_STOPPED);
  EXPECT_FALSE(autorun::ServiceStop("", name_));  // not running: the stop control is refused
}

// An unknown name reads as stopped, not as an error, and its start fails.
TEST_F(ServicesTest, UnknownAndBrokenServices) {
  EXPECT_EQ(autorun::ServiceGetStatus("", "ZarnikNoSuchService"), SERVICE_STOPPED);
  EXPECT_FALSE(autorun::ServiceStart("", "ZarnikNoSuchService"));
  // A service whose program is missing does not start, and the wait ends.
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  // Only SERVICE_CHANGE_CONFIG is needed to point the service at a missing program; the start then
  // fails and the status stays stopped.
  SC_HANDLE service = OpenServiceW(manager, sys::Widen(name_).c_str(), SERVICE_CHANGE_CONFIG);
  ASSERT_TRUE(service);
  EXPECT_TRUE(ChangeServiceConfigW(service, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE, SERVICE_NO_CHANGE,
                                   L"C:\\nowhere\\missing_service.exe", nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr));
  CloseServiceHandle(service);
  CloseServiceHandle(manager);
  EXPECT_FALSE(autorun::ServiceStart("", name_));
  EXPECT_EQ(autorun::ServiceGetStatus("", name_), SERVICE_STOPPED);
}

// startItem is the raw Start value (3 for demand start); after Start is set to 2, the row shows
// "3".
TEST_F(ServicesTest, StartTypeInfoAndKeyDeletion) {
  autorun::ServiceInfo info = autorun::ReadServiceInfo(registry_, name_, autorun_testing::Folders(), Messages());
  EXPECT_EQ(info.keyText, "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\" + name_);
  EXPECT_TRUE(sys::Contains(info.imagePath, "zarnik_test_service.exe"));
  EXPECT_EQ(info.startItem, 3);

  EXPECT_TRUE(autorun::SetServiceStartType(registry_, name_, 2));
  sys::Registry check(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(check.OpenKey(std::string(autorun::kServicesKey) + "\\" + name_, false));
  EXPECT_EQ(check.ReadInteger("Start"), 2u);
  EXPECT_EQ(Find(autorun::LoadServiceRows(registry_, Messages(), kStartTexts), name_)->SubItem(0), "3");
  // A start type set for an unknown service fails and must not create its key.
  EXPECT_FALSE(autorun::SetServiceStartType(registry_, "ZarnikNoSuchService", 2));
  EXPECT_FALSE(check.KeyExists(std::string(autorun::kServicesKey) + "\\ZarnikNoSuchService"));

  EXPECT_TRUE(autorun::DeleteServiceKey(registry_, name_));
  EXPECT_FALSE(check.KeyExists(std::string(autorun::kServicesKey) + "\\" + name_));
  // An empty name is refused and leaves the services root key in place.
  EXPECT_FALSE(autorun::DeleteServiceKey(registry_, ""));
  EXPECT_TRUE(check.KeyExists(std::string(autorun::kServicesKey)));
}

// A key with no DisplayName uses its key name as the caption; a string Start falls to item 5. The
// memo text starts with a space, and the tip shows an empty command because no ImagePath exists.
TEST_F(ServicesTest, KeyWithoutDisplayNameOrDwordStart) {
  std::string bare = OwnName("ZarnikBareKey");
  sys::Registry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(std::string(autorun::kServicesKey) + "\\" + bare, true));
  ASSERT_TRUE(registry.WriteString("Start", "2"));
  ASSERT_TRUE(registry.WriteString("Description", "Plain"));
  registry.CloseKey();
  std::vector<ServiceRow> rows = autorun::LoadServiceRows(registry_, Messages(), kStartTexts);
  const ServiceRow* row = Find(rows, bare);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->caption, bare);
  EXPECT_EQ(row->SubItem(0), "6");
  autorun::ServiceInfo info = autorun::ReadServiceInfo(registry_, bare, autorun_testing::Folders(), Messages());
  EXPECT_EQ(info.startItem, 5);
  EXPECT_EQ(info.MemoText(), " Plain");
  EXPECT_EQ(autorun::ServiceTipText(info, Messages()),
            "Key: HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\" + bare +
                "\n\r\n\rCommand: \n\r\n\rDescription: \n\rPlain");
  EXPECT_TRUE(autorun::DeleteServiceKey(registry_, bare));
}

// Column 0 sorts by caption using character codes, so "B" (66) comes before "a" (97). Column 2
// sorts by the state text, where a missing one counts as empty. The order "B, a, b, c" from the
// first sort keeps "a" ahead of "b" when both are "Stopped".
TEST(ServiceRows, SortedByCharacterCodesKeepingEqualRowsInOrder) {
  std::vector<ServiceRow> rows = {
      {"b", {"1", "Stopped", "x"}, 1}, {"B", {"1", "Running", "y"}, 0}, {"a", {"1", "Stopped", "z"}, 1}, {"c", {}, 1}};
  autorun::SortServiceRows(rows, 0);
  EXPECT_EQ(rows[0].caption, "B");  // upper case first
  EXPECT_EQ(rows[3].caption, "c");
  autorun::SortServiceRows(rows, 2);
  EXPECT_EQ(rows[0].caption, "c");  // a missing text counts as empty
  EXPECT_EQ(rows[1].caption, "B");
  EXPECT_EQ(rows[2].caption, "a");
  EXPECT_EQ(rows[3].caption, "b");
}

}  // namespace
