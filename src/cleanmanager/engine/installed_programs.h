// The installed programs of the uninstall key: their rows with the "file exists" judgement and
// icon, the details of one entry, running its uninstaller and deleting entries.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "shared/path_checks.h"
#include "sys/launcher.h"

namespace cleanmanager {

// Where the entries are read and deleted; a test points them at a subtree of its own.
struct InstalledProgramPlaces {
  HKEY root = HKEY_LOCAL_MACHINE;
  std::string uninstall = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  std::string arpCache = "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Management\\ARPCache";
  std::string products = "\\SOFTWARE\\Classes\\Installer\\Products";

  // The three places as subkeys of base ("\"-rooted) below root.
  static InstalledProgramPlaces Below(HKEY root, std::string_view base);
  // The text shown as the entry's registry key: root name + uninstall path + "\" + subkey.
  std::string KeyText(std::string_view subKey) const;
};

struct IconLocation {
  std::string file;  // the file holding the icon, "*.msi" when none is known
  int index = 0;
};

struct InstalledProgram {
  std::string caption;  // DisplayName, else QuietDisplayName, else the subkey name
  std::string subKey;
  std::string commandFile;  // the file the uninstall command names
  bool fine = false;        // the command's file exists or is not judged
  IconLocation icon;
};

// The entries in the registry's order (the list view sorts them).
std::vector<InstalledProgram> ReadInstalledPrograms(const InstalledProgramPlaces& places,
                                                    const shared::SystemFolders& folders);

IconLocation GetDisplayIconPath(const InstalledProgramPlaces& places, std::string_view subKey,
                                const shared::SystemFolders& folders);
// The path cached in ARPCache\<subKey> "SlowInfoCache" at byte 28; empty when unreadable.
std::string ReadSlowInfoCachePath(const InstalledProgramPlaces& places, std::string_view subKey);

struct UninstallDetails {
  std::string key, name, version, helpLink, publisher, command, aboutUrl, updateUrl, contact, telephone,
      installLocation;
};
UninstallDetails ReadUninstallDetails(const InstalledProgramPlaces& places, std::string_view subKey);

// Starts the entry's "UninstallString" shown normally, without waiting; false when there is none or
// it did not start.
bool RunUninstaller(const InstalledProgramPlaces& places, std::string_view subKey, sys::Launcher& launcher);

// Deletes the entry's key with everything below it; true when it is gone.
[[nodiscard]] bool DeleteInstalledProgram(const InstalledProgramPlaces& places, std::string_view subKey);

// Deletes the key of every program of the snapshot that is not fine; the subkeys that went.
[[nodiscard]] std::vector<std::string> DeleteBrokenPrograms(const InstalledProgramPlaces& places,
                                                            const std::vector<InstalledProgram>& programs);

}  // namespace cleanmanager
