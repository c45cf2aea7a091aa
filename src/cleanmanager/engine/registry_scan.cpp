/*
 * Searches the registry for entries of nine categories, reports each one to the host as a finding,
 * and can look at one earlier finding again to see whether it still stands. RegistryPlaces maps
 * the five root names to base keys, either the system roots or same-named subkeys below a given
 * key, and every open and delete goes through it. Run resets the progress position and pump time
 * and then calls RunCategory for each category in order. StillFound points again_ at a local
 * vector for the length of one RecheckEntry call, so Add collects findings there instead of giving
 * them to the host.
 */
#include "cleanmanager/engine/registry_scan.h"

#include <algorithm>
#include <utility>

#include "shared/expand_env_vars.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// Parallel to kRoots: the index RootIndex returns for a name picks the matching entry in kRoots
// and in bases_.
constexpr std::array<std::string_view, 5> kRootNames = {"HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",
                                                        "HKEY_USERS", "HKEY_CURRENT_CONFIG"};
const std::array<HKEY, 5> kRoots = {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_USERS,
                                    HKEY_CURRENT_CONFIG};

// Names are matched with sys::SameText; -1 marks an unknown root, which KnownRoot, Base and Open
// all rely on.
int RootIndex(std::string_view rootName) {
  for (size_t i = 0; i < kRootNames.size(); ++i)
    if (sys::SameText(rootName, kRootNames[i])) return static_cast<int>(i);
  return -1;
}

// Messages are processed at most this often (ms) while the search walks.
constexpr uint64_t kPumpInterval = 15;

// A key that is not open, or whose info cannot be read, counts as 0, so a missing place adds
// nothing to the maximum.
int SubKeyCount(const sys::RegistryKey& key) {
  auto info = key ? key.Info() : std::nullopt;
  return info ? static_cast<int>(info->subKeys) : 0;
}

int ValueCount(const sys::RegistryKey& key) {
  auto info = key ? key.Info() : std::nullopt;
  return info ? static_cast<int>(info->values) : 0;
}

// Texts that may hold ":\" once environment variables are expanded.
bool MayNamePath(std::string_view text) {
  // '%' passes because expansion may produce ":\"; JudgeDeepText tests again after expanding, so
  // "%ProgramFiles%\x" is let through here and judged there.
  return text.find(":\\") != std::string_view::npos || text.find('%') != std::string_view::npos;
}

}  // namespace

// ---- places ----

RegistryPlaces::RegistryPlaces() {
  // The default places are the system roots themselves.
  for (size_t i = 0; i < kRoots.size(); ++i) bases_[i] = sys::RegistryKey::Root(kRoots[i]);
}

// Each root name becomes a subkey of base, such as base\HKEY_CLASSES_ROOT, opened with read, write
// and delete access, so every later operation acts on that copy instead of the real roots.
RegistryPlaces RegistryPlaces::Below(const sys::RegistryKey& base) {
  RegistryPlaces places;
  for (size_t i = 0; i < kRootNames.size(); ++i)
    places.bases_[i] = base.Create(kRootNames[i], KEY_READ | KEY_WRITE | DELETE);
  return places;
}

bool RegistryPlaces::KnownRoot(std::string_view rootName) { return RootIndex(rootName) >= 0; }

// An unknown root gives a static empty key, so callers can test the result without handling a
// missing reference.
const sys::RegistryKey& RegistryPlaces::Base(std::string_view rootName) const {
  static const sys::RegistryKey none;
  int i = RootIndex(rootName);
  return i < 0 ? none : bases_[i];
}

sys::RegistryKey RegistryPlaces::Open(std::string_view rootName, std::string_view path, REGSAM access) const {
  const sys::RegistryKey& base = Base(rootName);
  if (!base) return {};
  return base.Open(path, access);
}

// Leading and trailing backslashes are stripped, so "\Software\X\" becomes "Software\X"; an empty
// path, which would be the root itself, is refused, and a missing subkey gives false before any
// delete.
bool RegistryPlaces::DeleteKey(std::string_view rootName, std::string_view path) const {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  const sys::RegistryKey& base = Base(rootName);
  if (!base || path.empty()) return false;
  if (!base.SubKeyExists(path)) return false;
  return base.DeleteTree(path);
}

// False when the root is unknown, the key does not open with query and set access, or the value is
// not deleted.
bool RegistryPlaces::DeleteValue(std::string_view rootName, std::string_view path, std::string_view valueName) const {
  sys::RegistryKey key = Open(rootName, path, KEY_QUERY_VALUE | KEY_SET_VALUE);
  return key && key.DeleteValue(valueName);
}

// ---- driver ----

RegistryScan::RegistryScan(RegistryScanSetup setup, RegistryScanHost& host) : setup_(std::move(setup)), host_(host) {}

// Polls every 10 ms while paused, processing messages so the window keeps responding; false once
// the host is stopped, including a stop made during the pause.
bool RegistryScan::WaitWhilePaused() {
  while (host_.Paused() && !host_.Stopped()) {
    Sleep(10);
    host_.ProcessMessages();
  }
  return !host_.Stopped();
}

// Rate limit with unsigned tick arithmetic: with lastPump_ at 1000, a call at 1010 returns at once
// and a call at 1015 shows progress and pumps.
void RegistryScan::PumpWhenDue() {
  uint64_t now = GetTickCount64();
  if (now - lastPump_ < kPumpInterval) return;
  lastPump_ = now;
  host_.ShowProgress(position_);
  host_.ProcessMessages();
}

// Each walked item advances the progress position by one before the pause check.
bool RegistryScan::ItemStep() {
  ++position_;
  PumpWhenDue();
  return WaitWhilePaused();
}

// Sums a per-category item count for the checked categories, used as the maximum of the progress
// the search reports.
int RegistryScan::CountMaximum(const RegistryCategories& categories) {
  const RegistryPlaces& places = *setup_.places;
  int sum = 0;
  auto subKeys = [&](std::string_view root, std::string_view path) { return SubKeyCount(places.Open(root, path)); };
  auto valuesLessOne = [&](std::string_view root, std::string_view path) {
    // One value of the key is not counted, and the result is clamped so an empty or missing key
    // gives 0, not -1.
    return std::max(0, ValueCount(places.Open(root, path)) - 1);
  };
  if (categories[0]) sum += subKeys("HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
  if (categories[1])
    sum += subKeys("HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths") +
           subKeys("HKEY_CLASSES_ROOT", "\\Applications");
  if (categories[2]) sum += subKeys("HKEY_CLASSES_ROOT", "\\CLSID");
  // An empty path opens HKEY_CLASSES_ROOT itself, so each of its subkeys counts.
  if (categories[3]) sum += subKeys("HKEY_CLASSES_ROOT", "");
  if (categories[4]) sum += subKeys("HKEY_CLASSES_ROOT", "\\TypeLib") + subKeys("HKEY_CLASSES_ROOT", "\\Interface");
  if (categories[5])
    sum += valuesLessOne("HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Microsoft\\Windows\\Help") +
           valuesLessOne("HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Microsoft\\Windows\\HTML Help");
  if (categories[6])
    sum += std::max(0, subKeys("HKEY_CURRENT_USER",
                               "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU") -
                           1);
  if (categories[7])
    sum += valuesLessOne("HKEY_LOCAL_MACHINE", "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
  // The deep walk is counted by visiting every key below the three hives, so this part of the
  // count takes as long as a walk of those trees.
  if (categories[8]) {
    int deepKeyCount = 0;
    struct Hive {
      std::string_view root, path;
    };
    for (Hive hive :
         {Hive{"HKEY_CURRENT_USER", "\\SOFTWARE"}, Hive{"HKEY_LOCAL_MACHINE", "\\SOFTWARE"}, Hive{"HKEY_USERS", ""}}) {
      // The hive root is opened first and CountKeys opens hive.path below it, so the hive key
      // itself is counted as well.
      sys::RegistryKey root = places.Open(hive.root, "");
      if (root) CountKeys(root, hive.path, std::string(hive.path), deepKeyCount);
    }
    sum += deepKeyCount;
  }
  return sum;
}

// An excluded path is skipped with its whole subtree; the listing stops once the host is stopped,
// and messages are pumped after each key.
void RegistryScan::CountKeys(const sys::RegistryKey& parent, std::string_view name, const std::string& path,
                             int& count) {
  if (!WaitWhilePaused()) return;
  if (!shared::IsNotExcluded(path, setup_.exclusions)) return;
  sys::RegistryKey key = parent.Open(name, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
  if (!key) return;
  ++count;
  // A key that cannot be listed counts as itself only.
  (void)key.ForEachSubKey([&](const sys::RegistryEntry& entry) {
    CountKeys(key, entry.name, path + "\\" + std::string(entry.name), count);
    return !host_.Stopped();
  });
  PumpWhenDue();
}

// CategoryStarted is called even for unchecked categories, since each Check function is handed the
// flag; a stop is noticed only between categories, never before category 0.
void RegistryScan::Run(const RegistryCategories& categories) {
  position_ = 0;
  lastPump_ = GetTickCount64();
  for (int k = 0; k < kRegistryCategoryCount; ++k) {
    if (k > 0 && host_.Stopped()) break;
    host_.CategoryStarted(k);
    RunCategory(k, categories[k]);
    host_.ShowProgress(position_);
  }
}

// The case numbers are the indexes of RegistryCategories and match those in CountMaximum and
// RecheckEntry; any other number does nothing.
void RegistryScan::RunCategory(int category, bool checked) {
  switch (category) {
    case 0:
      CheckUninstallEntries(checked);
      break;
    case 1:
      CheckApplicationPaths(checked);
      break;
    case 2:
      CheckClassIds(checked);
      break;
    case 3:
      CheckFileTypes(checked);
      break;
    case 4:
      CheckTypeLibraries(checked);
      break;
    case 5:
      CheckHelpFiles(checked);
      break;
    case 6:
      CheckOpenSaveLists(checked);
      break;
    case 7:
      CheckSharedDlls(checked);
      break;
    case 8:
      ScanSoftwareKeys(checked);
      break;
    default:
      break;
  }
}

// The label is Message(7) in parentheses, shown for a key's unnamed default value.
std::string RegistryScan::DefaultLabel() const {
  std::string label(1, '(');
  label += Message(7);
  label += ')';
  return label;
}

// An empty command counts as bad; otherwise file receives what CommandFileExists wrote, even when
// the file is not found.
bool RegistryScan::BadFile(std::string_view command, std::string& file) const {
  file.clear();
  if (command.empty()) return true;
  return !shared::CommandFileExists(command, setup_.folders, file);
}

// Deep-walk findings start unchecked, and every category above 4 deletes a value; the decision
// text is built from key and value before they are moved into the finding.
void RegistryScan::Add(int category, std::string caption, std::string_view root, std::string key, std::string value,
                       std::string data, std::string valueName, bool deletesValue) {
  RegistryFinding finding;
  finding.caption = std::move(caption);
  finding.root = std::string(root);
  finding.category = category;
  finding.checked = category != kDeepWalkCategory;
  finding.deletesValue = deletesValue || category > 4;
  if (!finding.deletesValue) {
    finding.decision = Message(49) + " " + finding.root + key;
  } else {
    finding.decision = Message(68) + " " + finding.root + key;
    // For a value deletion the value is appended, as in "HKEY_LOCAL_MACHINE\SOFTWARE\X\Name";
    // deep-walk decisions name the key only.
    if (category != kDeepWalkCategory) finding.decision += "\\" + value;
  }
  finding.key = std::move(key);
  finding.value = std::move(value);
  finding.data = std::move(data);
  finding.valueName = std::move(valueName);
  // During StillFound findings go to the local vector, so a recheck never adds rows to the host.
  if (again_)
    again_->push_back(std::move(finding));
  else
    host_.AddFinding(std::move(finding));
}

// ---- category 8: the deep walk ----

void RegistryScan::ScanSoftwareKeys(bool checked) {
  if (!checked) return;
  struct Hive {
    std::string_view root, path;
  };
  for (Hive hive :
       {Hive{"HKEY_CURRENT_USER", "\\Software"}, Hive{"HKEY_LOCAL_MACHINE", "\\Software"}, Hive{"HKEY_USERS", ""}}) {
    // A stop is checked between hives, and a false result from a hive's walk ends the whole
    // category.
    if (host_.Stopped()) return;
    sys::RegistryKey key = setup_.places->Open(hive.root, hive.path, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
    if (key && !ScanValuePaths(key, hive.root, std::string(hive.path))) return;
  }
}

void RegistryScan::JudgeDeepText(std::string_view text, std::string_view root, const std::string& path,
                                 std::string_view valueName, std::string data) {
  // The cheap text test comes first so most values are never expanded.
  if (!MayNamePath(text)) return;
  if (!sys::Contains(shared::ExpandEnvVars(text), ":\\")) return;
  std::string file;
  // The text is kept when its file exists or the file found is a folder on a fixed drive, and
  // again when any reading of the command names such a folder.
  if (shared::CommandFileExists(text, setup_.folders, file) || shared::IsFixedDriveFolder(file)) return;
  for (const std::string& reading : shared::CommandReadings(text))
    if (shared::IsFixedDriveFolder(reading)) return;
  std::string shown = valueName.empty() ? DefaultLabel() : std::string(valueName);
  // An empty path, the HKEY_USERS root, is stored as "\", which RecheckEntry turns back into an
  // empty path.
  Add(kDeepWalkCategory, Message(72) + ": " + file, root, path.empty() ? "\\" : path, std::move(shown), std::move(data),
      std::string(valueName));
}

// Text data is judged with itself as the finding's data, and the value name is judged too with
// empty data, so one value can give two findings.
void RegistryScan::CheckDeepValue(std::string_view root, const std::string& path, std::string_view name, bool isText,
                                  const std::string& text) {
  if (isText) JudgeDeepText(text, root, path, name, text);
  JudgeDeepText(name, root, path, name, {});
}

// Depth first; false when the search is to stop.
bool RegistryScan::ScanValuePaths(const sys::RegistryKey& key, std::string_view root, const std::string& path) {
  // An excluded key skips only its own values: its subkeys are still walked and each is tested
  // against the exclusions by its own path.
  bool examined = shared::IsNotExcluded(path, setup_.exclusions);
  bool going = true;
  if (examined) {
    // A key that cannot be listed has nothing to examine.
    (void)key.ForEachValue([&](const sys::RegistryEntry& entry) {
      CheckDeepValue(root, path, entry.name, entry.IsText(), entry.IsText() ? entry.Text() : std::string());
      going = WaitWhilePaused();
      return going;
    });
  }
  if (!going) return false;
  // A key that cannot be listed has nothing to examine.
  (void)key.ForEachSubKey([&](const sys::RegistryEntry& entry) {
    // Each subkey calls ItemStep, adding one to the progress position, so a stop seen here or
    // during a pause ends the listing.
    if (!WaitWhilePaused() || !ItemStep()) {
      going = false;
      return false;
    }
    sys::RegistryKey sub = key.Open(entry.name, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE);
    // A subkey that does not open is skipped and the walk goes on with its siblings.
    if (sub) going = ScanValuePaths(sub, root, path + "\\" + std::string(entry.name));
    return going;
  });
  return going;
}

// ---- looking again ----

namespace {

// The name below base in key ("\\base\\name\\..." gives "name"); empty when key is not below base.
std::string NameBelow(std::string_view key, std::string_view base) {
  // The key must be longer than base plus one backslash and begin with base then "\":
  // "\CLSID\{x}\InprocServer32" below "\CLSID" gives "{x}", and base "" turns "\txt" into "txt".
  if (key.size() <= base.size() + 1 || !sys::StartsText(base, key) || key[base.size()] != '\\') return {};
  std::string_view rest = key.substr(base.size() + 1);
  return std::string(rest.substr(0, rest.find('\\')));
}

}  // namespace

// The finding stands only when the recheck reproduces one with the same category, root, key, value
// name, value, data and caption; any difference, such as changed data, gives false.
bool RegistryScan::StillFound(const RegistryFinding& finding) {
  std::vector<RegistryFinding> again;
  again_ = &again;
  RecheckEntry(finding);
  // again_ is cleared before the comparison so later Add calls go to the host again.
  again_ = nullptr;
  for (const RegistryFinding& now : again)
    if (now.category == finding.category && sys::SameText(now.root, finding.root) && now.key == finding.key &&
        now.valueName == finding.valueName && now.value == finding.value && now.data == finding.data &&
        now.caption == finding.caption)
      return true;
  return false;
}

// Runs the single-entry check for the finding's category again with the name taken back out of its
// key; categories 2 to 4 always look under HKEY_CLASSES_ROOT, whatever root the finding gives.
void RegistryScan::RecheckEntry(const RegistryFinding& f) {
  const RegistryPlaces& places = *setup_.places;
  constexpr REGSAM read = KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE;
  const std::string uninstall = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  const std::string appPaths = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
  const std::string openSave = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
  // Opened once here for categories 1 to 4; a failed open makes those rechecks add nothing, so the
  // finding no longer stands.
  sys::RegistryKey classes = places.Open("HKEY_CLASSES_ROOT", "", read);
  std::string name;
  switch (f.category) {
    case 0:
      if (!(name = NameBelow(f.key, uninstall)).empty())
        CheckUninstallEntry(places.Open(f.root, uninstall, read), name);
      break;
    case 1:
      if (!(name = NameBelow(f.key, appPaths)).empty()) CheckAppPath(places.Open(f.root, appPaths, read), name);
      if (!(name = NameBelow(f.key, "\\Applications")).empty() && classes)
        CheckApplication(classes.Open("Applications", read), name);
      break;
    case 2:
      if (!(name = NameBelow(f.key, "\\CLSID")).empty() && classes) CheckClassId(classes, name);
      break;
    case 3:
      if (!(name = NameBelow(f.key, "")).empty() && classes) CheckFileType(classes, name);
      break;
    case 4:
      if (!classes) break;
      if (!(name = NameBelow(f.key, "\\TypeLib")).empty()) CheckTypeLibrary(classes.Open("TypeLib", read), name);
      if (!(name = NameBelow(f.key, "\\Interface")).empty())
        CheckInterface(classes, classes.Open("Interface", read), name);
      break;
    case 5:
      CheckHelpFile(places.Open(f.root, f.key, KEY_QUERY_VALUE), f.key, f.valueName);
      break;
    case 6:
      if (!(name = NameBelow(f.key, openSave)).empty())
        CheckOpenSaveValue(places.Open(f.root, f.key, KEY_QUERY_VALUE), name, f.valueName);
      break;
    case 7:
      // The DLL is checked again only while its value still exists under the finding's key.
      if (sys::RegistryKey key = places.Open(f.root, f.key, KEY_QUERY_VALUE); key && key.ValueExists(f.valueName))
        CheckSharedDll(f.valueName);
      break;
    case kDeepWalkCategory:
      if (sys::RegistryKey key = places.Open(f.root, f.key, KEY_QUERY_VALUE)) {
        std::optional<sys::RegistryValue> value = key.ReadValue(f.valueName);
        // Only REG_SZ and REG_EXPAND_SZ data is read as text; any other type is judged by its
        // value name alone.
        bool isText = value && (value->type == REG_SZ || value->type == REG_EXPAND_SZ);
        if (value)
          CheckDeepValue(f.root, f.key == "\\" ? "" : f.key, f.valueName, isText,
                         isText ? sys::RegistryDataText(value->data) : std::string());
      }
      break;
    default:
      break;
  }
}

}  // namespace cleanmanager
