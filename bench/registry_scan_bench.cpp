// The registry search, all nine categories, over a fixture of ~25,000 keys shaped like the classes
// root, the uninstall entries and App Paths (a few hundred of them broken), against a raw walk in
// the same process: RegEnumKeyExW / RegEnumValueW over the same regions, once per category that
// reads them, opening subkeys relative to their parent and testing every path-like text with
// GetFileAttributesW.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "cleanmanager/engine/registry_scan.h"
#include "sys/files.h"
#include "sys/text.h"

using bench::Median;

namespace {

constexpr int kExtensions = 6000;
constexpr int kClasses = 3000;
constexpr int kClassIds = 2000;
constexpr int kUninstall = 1000;
constexpr int kAppPaths = 1000;
// Every FileFor index divisible by 40 names a missing file: 75 class commands (indexes 0 to 2960),
// 50 CLSID servers (40 to 2000), 25 uninstall entries and 25 App Paths entries (40 to 1000), so
// 175 broken entries in all.
constexpr int kBrokenEvery = 40;
constexpr int kRounds = 3;

// RegCreateKeyExW opens the key or creates it, together with any missing keys along a path of
// several levels; the status is not checked, and key stays null if nothing was opened.
HKEY Create(HKEY parent, const std::wstring& path) {
  HKEY key = nullptr;
  RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return key;
}

void SetText(HKEY parent, const std::wstring& path, const wchar_t* name, const std::wstring& text) {
  HKEY key = Create(parent, path);
  // The size is in bytes and counts the terminating null, as REG_SZ data needs.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

int broken = 0;
// Working entries share the 20 files app_0 to app_19 that BuildFixture writes; each broken entry
// gets its own missing_<i> name, and the global counter records it.
std::wstring FileFor(int i, const std::wstring& folder) {
  if (i % kBrokenEvery == 0) {
    ++broken;
    return folder + L"\\missing_" + std::to_wstring(i) + L".exe";
  }
  return folder + L"\\app_" + std::to_wstring(i % 20) + L".exe";
}

void BuildFixture(HKEY base, const std::wstring& folder) {
  // A missing file only makes the scanned tree smaller.
  for (int i = 0; i < 20; ++i)
    (void)sys::WriteFileBytes(sys::Narrow(folder) + "\\app_" + std::to_string(i) + ".exe", "x");
  HKEY classes = Create(base, L"HKEY_CLASSES_ROOT");
  for (int i = 0; i < kExtensions; ++i)
    SetText(classes, L".ext" + std::to_wstring(i), L"", L"Class" + std::to_wstring(i % kClasses));
  for (int i = 0; i < kClasses; ++i)
    SetText(classes, L"Class" + std::to_wstring(i) + L"\\shell\\open\\command", L"",
            L"\"" + FileFor(i, folder) + L"\" \"%1\"");
  for (int i = 0; i < kClassIds; ++i) {
    wchar_t id[64];
    swprintf(id, 64, L"CLSID\\{%08d-0000-0000-0000-000000000000}\\InprocServer32", i);
    SetText(classes, id, L"", FileFor(i + 1, folder));
  }
  RegCloseKey(classes);
  HKEY machine = Create(base, L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
  for (int i = 0; i < kUninstall; ++i)
    SetText(machine, L"Uninstall\\Product" + std::to_wstring(i), L"UninstallString",
            FileFor(i + 2, folder) + L" /uninstall");
  for (int i = 0; i < kAppPaths; ++i)
    SetText(machine, L"App Paths\\tool" + std::to_wstring(i) + L".exe", L"", FileFor(i + 3, folder));
  RegCloseKey(machine);
  // These roots get no entries; they are created only so the walk and the scan find every region
  // they open.
  for (const wchar_t* root : {L"HKEY_CURRENT_USER\\Software", L"HKEY_USERS"}) RegCloseKey(Create(base, root));
}

// ---- the raw walk ----

int rawKeys = 0;
// Values are checked first, then each subkey is opened relative to this key and walked
// recursively; rawKeys counts every key visited.
void RawWalk(HKEY key) {
  ++rawKeys;
  wchar_t name[16384];
  std::vector<BYTE> data(65536);
  for (DWORD i = 0;; ++i) {
    // The lengths are reset on every call because RegEnumValueW overwrites them with what it
    // returned.
    DWORD nameLength = 16384, size = static_cast<DWORD>(data.size()), type = 0;
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
    if (type != REG_SZ) continue;
    // size includes the stored terminator, so the text ends in a null character.
    std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
    size_t drive = text.find(L":\\");
    // drive == 0 leaves no room for a drive letter before the ":\".
    if (drive == std::wstring::npos || drive == 0) continue;
    // For "\"C:\\f\\app_1.exe\" \"%1\"" the ":\" is found at 2, so the copy starts at the 'C'.
    std::wstring path = text.substr(drive - 1);
    // The count of 3 makes the embedded L'\0' a delimiter, so the path stops at the first quote,
    // the first blank or the terminator.
    path = path.substr(0, path.find_first_of(L"\" \0", 0, 3));
    GetFileAttributesW(path.c_str());
  }
  for (DWORD i = 0;; ++i) {
    // 256 matches the registry's limit on key name length.
    DWORD nameLength = 256;
    if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    RawWalk(sub);
    RegCloseKey(sub);
  }
}

// The regions overlap: Uninstall and App Paths lie inside HKEY_LOCAL_MACHINE\SOFTWARE, and CLSID
// inside the classes root. Those keys are therefore walked and counted more than once.
void RawWalkRegions(HKEY base) {
  for (const wchar_t* region :
       {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
        L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths", L"HKEY_CLASSES_ROOT\\CLSID",
        L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER\\Software", L"HKEY_LOCAL_MACHINE\\SOFTWARE", L"HKEY_USERS"}) {
    HKEY key;
    // A region the fixture lacks is skipped.
    if (RegOpenKeyExW(base, region, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    RawWalk(key);
    RegCloseKey(key);
  }
}

// The host counts findings and pumps, dispatches any pending messages, and never asks the scan to
// stop.
class BenchHost : public cleanmanager::RegistryScanHost {
 public:
  void AddFinding(cleanmanager::RegistryFinding&& finding) override { ++findings; }
  void ProcessMessages() override {
    ++pumps;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  bool Stopped() const override { return false; }
  int findings = 0, pumps = 0;
};

cleanmanager::RegistryScanSetup SetupFor(const cleanmanager::RegistryPlaces& places) {
  cleanmanager::RegistryScanSetup setup;
  setup.places = &places;
  setup.folders = shared::QuerySystemFolders();
  // Message numbers come back as their decimal text.
  setup.message = [](int number) { return std::to_string(number); };
  return setup;
}

}  // namespace

int main() {
  // The process id keeps the fixture key of each concurrent run apart.
  std::wstring fixturePath = L"Software\\ZarnikBench_" + std::to_wstring(GetCurrentProcessId());
  std::string folder = sys::CreateTempFolder("zrb");
  HKEY base = Create(HKEY_CURRENT_USER, fixturePath);
  auto built = std::chrono::steady_clock::now();
  BuildFixture(base, sys::Widen(sys::ExcludeTrailingBackslash(folder)));
  std::printf("fixture: %.1f s, %d broken entries\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count(), broken);

  // The scan reaches the fixture through its own handle, opened by name, while the raw walk uses
  // base.
  sys::RegistryKey baseKey = sys::RegistryKey::Root(HKEY_CURRENT_USER).Open(sys::Narrow(fixturePath), KEY_ALL_ACCESS);
  cleanmanager::RegistryPlaces places = cleanmanager::RegistryPlaces::Below(baseKey);
  cleanmanager::RegistryCategories all;
  all.fill(true);

  std::vector<double> raw, scanOnly, scanWithCount;
  int maximum = 0, findings = 0, pumps = 0;
  // Each round times the raw walk, then CountMaximum alone, then Run. scanWithCount spans t1 to t3
  // and so includes the count.
  for (int round = 0; round < kRounds; ++round) {
    // Reset each round, so the printed key count is that of the last round.
    rawKeys = 0;
    auto t0 = std::chrono::steady_clock::now();
    RawWalkRegions(base);
    auto t1 = std::chrono::steady_clock::now();
    // A fresh host and scan each round keep the findings and pumps to one run.
    BenchHost host;
    cleanmanager::RegistryScan scan(SetupFor(places), host);
    maximum = scan.CountMaximum(all);
    auto t2 = std::chrono::steady_clock::now();
    scan.Run(all);
    auto t3 = std::chrono::steady_clock::now();
    raw.push_back(std::chrono::duration<double>(t1 - t0).count());
    scanOnly.push_back(std::chrono::duration<double>(t3 - t2).count());
    scanWithCount.push_back(std::chrono::duration<double>(t3 - t1).count());
    findings = host.findings;
    pumps = host.pumps;
  }
  std::printf("raw walk: %.3f s over %d keys\n", Median(raw), rawKeys);
  std::printf("scan: %.3f s (progress maximum %d, %d findings, %d pumps); with the key count first: %.3f s\n",
              Median(scanOnly), maximum, findings, pumps, Median(scanWithCount));
  std::printf("ratio scan / raw: %.2f; with the count: %.2f\n", Median(scanOnly) / Median(raw),
              Median(scanWithCount) / Median(raw));

  // Where the time goes.
  for (int k = 0; k < cleanmanager::kRegistryCategoryCount; ++k) {
    BenchHost host;
    cleanmanager::RegistryScan scan(SetupFor(places), host);
    auto t0 = std::chrono::steady_clock::now();
    scan.RunCategory(k, true);
    std::printf("  category %d: %.3f s, %d findings\n", k,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), host.findings);
  }

  RegCloseKey(base);
  // The handle is closed before the whole fixture tree is deleted.
  RegDeleteTreeW(HKEY_CURRENT_USER, fixturePath.c_str());
  // Clean-up of the bench's own folder.
  (void)sys::RemoveFolderTree(folder);
  return 0;
}
