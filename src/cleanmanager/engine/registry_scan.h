// The registry search of the clean manager: nine categories of entries that point at missing files
// or keys, each judged by its checker, and the deep walk of the string values under the software
// roots. No window here: the search reports its findings, progress and message pumping to a host,
// and reads and deletes through RegistryPlaces, which a test points at a subtree of its own.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/path_checks.h"
#include "sys/registry_key.h"

namespace cleanmanager {

inline constexpr int kRegistryCategoryCount = 9;
// Category 8, the deep walk, is for experienced users: its rows are never checked by the search.
inline constexpr int kDeepWalkCategory = 8;
using RegistryCategories = std::array<bool, kRegistryCategoryCount>;

// One finding, as a row of the result list shows it.
struct RegistryFinding {
  std::string caption;  // the error text
  std::string root;     // "HKEY_LOCAL_MACHINE", ...
  std::string key;      // below the root, with a leading "\"
  std::string value;    // shown: "(Default)" for a default value, empty for a whole key
  std::string data;
  std::string decision;  // shown only
  int category = 0;      // also the row's image
  bool checked = true;
  // The value the fixer deletes for categories 5 to 8 (empty for a default value): the shown text of
  // a default value is a label, never a name.
  std::string valueName;
  // The fixer deletes the value (valueName) rather than the key: categories 5 to 8, and a file type
  // whose class is missing but which holds more than the class name.
  bool deletesValue = false;
};

// Where the roots the search names really are: the system's roots, or for a test, a subkey per
// root name below a key of its own. Key paths stay those of the real roots.
class RegistryPlaces {
 public:
  // The system's roots.
  RegistryPlaces();
  // Each root as the subkey of its full name below base (created when missing).
  static RegistryPlaces Below(const sys::RegistryKey& base);

  // Roots by full name (ignoring case), as the fixer takes them from a row.
  static bool KnownRoot(std::string_view rootName);
  sys::RegistryKey Open(std::string_view rootName, std::string_view path, REGSAM access = KEY_READ) const;
  // Deletes a key with all its subkeys; an empty path (the root itself) is refused.
  [[nodiscard]] bool DeleteKey(std::string_view rootName, std::string_view path) const;
  [[nodiscard]] bool DeleteValue(std::string_view rootName, std::string_view path, std::string_view valueName) const;

 private:
  const sys::RegistryKey& Base(std::string_view rootName) const;

  std::array<sys::RegistryKey, 5> bases_;  // HKLM, HKCR, HKCU, HKU, HKCC
};

// What the search asks of the window that runs it.
class RegistryScanHost {
 public:
  virtual ~RegistryScanHost() = default;
  // Adds the row (and takes the row-count step).
  virtual void AddFinding(RegistryFinding&& finding) = 0;
  // The bar's position; called when the search pumps and at the end of every category.
  virtual void ShowProgress(int position) {}
  // Processes pending window messages; the pause, continue and stop handlers run inside.
  virtual void ProcessMessages() {}
  virtual bool Stopped() const = 0;
  virtual bool Paused() const { return false; }
  // Category k starts (the status line names it).
  virtual void CategoryStarted(int category) {}
};

struct RegistryScanSetup {
  const RegistryPlaces* places = nullptr;
  shared::SystemFolders folders;
  // The message table's texts by number.
  std::function<std::string(int)> message;
  // The checked registry exclusions, lower-cased (shared::CheckedExclusions).
  std::vector<std::string> exclusions;
};

class RegistryScan {
 public:
  RegistryScan(RegistryScanSetup setup, RegistryScanHost& host);

  // The progress maximum over the checked categories.
  int CountMaximum(const RegistryCategories& categories);
  // Runs the checkers of the checked categories in order; a stop skips the rest.
  void Run(const RegistryCategories& categories);
  void RunCategory(int category, bool checked);
  int Position() const { return position_; }
  // Whether the entry a finding was made on gives the same finding now: its checker looks at that
  // one entry again. The fixer asks before it deletes.
  bool StillFound(const RegistryFinding& finding);

  void CheckUninstallEntries(bool checked);
  void CheckApplicationPaths(bool checked);
  void CheckClassIds(bool checked);
  void CheckFileTypes(bool checked);
  void CheckTypeLibraries(bool checked);
  void CheckHelpFiles(bool checked);
  void CheckOpenSaveLists(bool checked);
  void CheckSharedDlls(bool checked);
  void ScanSoftwareKeys(bool checked);

 private:
  // The item step: progress + 1, messages, pause; false when the search is to stop.
  bool ItemStep();
  // The pause and stop part of it alone.
  bool WaitWhilePaused();
  void PumpWhenDue();
  void Add(int category, std::string caption, std::string_view root, std::string key, std::string value,
           std::string data, std::string valueName = {}, bool deletesValue = false);
  std::string DefaultLabel() const;
  // A command or icon path is bad when empty or when its file is missing; file gets the extracted path.
  bool BadFile(std::string_view command, std::string& file) const;
  std::string Message(int number) const { return setup_.message(number); }

  // One entry each: what the checkers do for every entry they walk, and StillFound for one.
  void CheckUninstallEntry(const sys::RegistryKey& list, const std::string& name);
  void CheckAppPath(const sys::RegistryKey& list, const std::string& name);
  // False when the application has no shell key (then it is passed over).
  bool CheckApplication(const sys::RegistryKey& applications, const std::string& name);
  void CheckClassId(const sys::RegistryKey& classes, const std::string& name);
  void CheckFileType(const sys::RegistryKey& classes, const std::string& name);
  void CheckShellVerbs(const sys::RegistryKey& classes, const std::string& name);
  // A verb without a Command key that still runs (the shell carries it out, or it opens a submenu).
  bool VerbRunsOtherwise(const sys::RegistryKey& shell, const std::string& verb) const;
  void CheckTypeLibrary(const sys::RegistryKey& libraries, const std::string& id);
  void CheckInterface(const sys::RegistryKey& classes, const sys::RegistryKey& interfaces, const std::string& id);
  void CheckHelpFile(const sys::RegistryKey& key, std::string_view path, const std::string& name);
  void CheckOpenSaveList(const sys::RegistryKey& lists, const std::string& extension);
  void CheckOpenSaveValue(const sys::RegistryKey& list, const std::string& extension, const std::string& name);
  void CheckSharedDll(const std::string& name);
  void CheckDeepValue(std::string_view root, const std::string& path, std::string_view name, bool isText,
                      const std::string& text);
  void RecheckEntry(const RegistryFinding& finding);

  void CountKeys(const sys::RegistryKey& parent, std::string_view name, const std::string& path, int& count);
  bool ScanValuePaths(const sys::RegistryKey& key, std::string_view root, const std::string& path);
  void JudgeDeepText(std::string_view text, std::string_view root, const std::string& path, std::string_view valueName,
                     std::string data);

  RegistryScanSetup setup_;
  RegistryScanHost& host_;
  // While StillFound looks again, findings go here instead of to the host.
  std::vector<RegistryFinding>* again_ = nullptr;
  int position_ = 0;
  uint64_t lastPump_ = 0;
};

}  // namespace cleanmanager
