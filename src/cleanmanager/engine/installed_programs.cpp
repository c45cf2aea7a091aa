/*
 * Reads the programs listed below the uninstall key and acts on them. ReadInstalledPrograms walks
 * each subkey, takes a caption, judges the uninstall command by whether the file it names exists,
 * and asks GetDisplayIconPath for the icon. The icon comes from the entry's DisplayIcon, else the
 * ARPCache SlowInfoCache path, else a product under the Products key whose ProductName matches the
 * DisplayName. ReadUninstallDetails, RunUninstaller and DeleteInstalledProgram each reopen the
 * entry by its subkey name, so they see the registry as it is at the call. DeleteBrokenPrograms
 * goes by a snapshot's fine flags.
 */
#include "cleanmanager/engine/installed_programs.h"

#include <algorithm>
#include <optional>

#include "sys/registry.h"
#include "sys/registry_key.h"
#include "sys/text.h"

namespace cleanmanager {

namespace {

// A value that ReadString does not return gives "", so callers cannot tell a missing value from an
// empty one.
std::string TextOrEmpty(const sys::RegistryKey& key, std::string_view name) {
  return key.ReadString(name).value_or(std::string());
}

// The first of the two values that exists, else empty.
std::string FirstPresent(const sys::RegistryKey& key, std::string_view first, std::string_view second) {
  if (auto text = key.ReadString(first)) return *text;
  return TextOrEmpty(key, second);
}

// An empty UninstallString falls through to QuietUninstallString, unlike FirstPresent, which takes
// an empty first value as it is.
std::string UninstallCommand(const sys::RegistryKey& key) {
  std::string command = TextOrEmpty(key, "UninstallString");
  return command.empty() ? TextOrEmpty(key, "QuietUninstallString") : command;
}

// An empty subKey yields a default-constructed key rather than the uninstall key itself.
sys::RegistryKey OpenEntry(const InstalledProgramPlaces& places, std::string_view subKey) {
  if (subKey.empty()) return {};
  return sys::RegistryKey::Root(places.root).Open(places.uninstall + "\\" + std::string(subKey));
}

}  // namespace

// Example: base "\T" gives uninstall "\T\Uninstall", arpCache "\T\ARPCache" and products
// "\T\Products", all below the same root.
InstalledProgramPlaces InstalledProgramPlaces::Below(HKEY root, std::string_view base) {
  InstalledProgramPlaces places;
  places.root = root;
  places.uninstall = std::string(base) + "\\Uninstall";
  places.arpCache = std::string(base) + "\\ARPCache";
  places.products = std::string(base) + "\\Products";
  return places;
}

std::string InstalledProgramPlaces::KeyText(std::string_view subKey) const {
  return sys::Registry::RootName(root) + uninstall + "\\" + std::string(subKey);
}

std::vector<InstalledProgram> ReadInstalledPrograms(const InstalledProgramPlaces& places,
                                                    const shared::SystemFolders& folders) {
  std::vector<InstalledProgram> programs;
  sys::RegistryKey uninstall = sys::RegistryKey::Root(places.root).Open(places.uninstall);
  if (!uninstall) return programs;
  // The names are listed once before the walk; each row keeps its subkey name so later calls can
  // reopen the entry.
  for (const std::string& name : uninstall.SubKeyNames()) {
    sys::RegistryKey key = uninstall.Open(name);
    InstalledProgram program;
    program.subKey = name;
    if (auto display = key.ReadString("DisplayName"))
      program.caption = *display;
    else
      program.caption = key.ReadString("QuietDisplayName").value_or(name);
    std::string command = UninstallCommand(key);
    // An entry with no command is never fine; CommandFileExists also fills commandFile with the
    // file it judged.
    program.fine = !command.empty() && shared::CommandFileExists(command, folders, program.commandFile);
    program.icon = GetDisplayIconPath(places, name, folders);
    programs.push_back(std::move(program));
  }
  return programs;
}

std::string ReadSlowInfoCachePath(const InstalledProgramPlaces& places, std::string_view subKey) {
  // The value must be longer than 28 bytes and at most 552; at most 262 characters are taken from
  // byte 28 on.
  constexpr size_t kBufferSize = 552, kOffset = 28, kMaxCharacters = 262;
  sys::RegistryKey key = sys::RegistryKey::Root(places.root).Open(places.arpCache + "\\" + std::string(subKey));
  // The key is opened before the empty test, but an empty subKey still returns "" and never reads
  // ARPCache's own values.
  if (!key || subKey.empty()) return {};
  std::optional<sys::RegistryValue> value = key.ReadValue("SlowInfoCache");
  // A value longer than the buffer does not fit it, and so is not read.
  if (!value || value->data.size() > kBufferSize || value->data.size() <= kOffset) return {};
  std::string path;
  // Bytes are copied one by one until a zero byte, the end of the data or 262 characters; e.g. 100
  // bytes with a zero at byte 60 give 32 characters, converted from ANSI to UTF-8.
  for (size_t i = kOffset; i < value->data.size() && path.size() < kMaxCharacters && value->data[i] != 0; ++i)
    path.push_back(static_cast<char>(value->data[i]));
  return sys::AnsiToUtf8(path);
}

IconLocation GetDisplayIconPath(const InstalledProgramPlaces& places, std::string_view subKey,
                                const shared::SystemFolders& folders) {
  sys::RegistryKey key = OpenEntry(places, subKey);
  std::string icon = TextOrEmpty(key, "DisplayIcon");
  std::string name = TextOrEmpty(key, "DisplayName");
  if (icon.empty()) icon = ReadSlowInfoCachePath(places, subKey);
  if (icon.empty()) {
    sys::RegistryKey products = sys::RegistryKey::Root(places.root).Open(places.products);
    if (products) {
      // A key that cannot be listed gives no icon.
      (void)products.ForEachSubKey([&](const sys::RegistryEntry& entry) {
        sys::RegistryKey product = products.Open(entry.name);
        if (!sys::SameText(TextOrEmpty(product, "ProductName"), name)) return true;
        std::string productIcon = TextOrEmpty(product, "ProductIcon");
        if (!productIcon.empty()) icon = productIcon;
        return false;
      });
    }
  }
  IconLocation location;
  // The number after the first comma is the icon index: "app.exe, 3" gives 3, while a missing or
  // non-numeric number gives 0.
  if (size_t comma = icon.find(','); comma != std::string::npos)
    location.index = sys::StrToIntDef(sys::TrimLeft(icon.substr(comma + 1)), 0);
  std::string file;
  // When no icon file is found, "*.msi" is used so the row can show that extension's icon.
  if (!icon.empty() && shared::CommandFileExists(icon, folders, file) && !file.empty())
    location.file = file;
  else
    location.file = "*.msi";
  return location;
}

UninstallDetails ReadUninstallDetails(const InstalledProgramPlaces& places, std::string_view subKey) {
  UninstallDetails details;
  // The key text is set before the entry is opened, so a missing entry still returns its key text
  // with every other field empty.
  details.key = places.KeyText(subKey);
  sys::RegistryKey key = OpenEntry(places, subKey);
  if (!key) return details;
  details.name = FirstPresent(key, "DisplayName", "QuietDisplayName");
  details.version = TextOrEmpty(key, "DisplayVersion");
  details.helpLink = TextOrEmpty(key, "HelpLink");
  details.publisher = TextOrEmpty(key, "Publisher");
  details.command = FirstPresent(key, "UninstallString", "QuietUninstallString");
  details.aboutUrl = TextOrEmpty(key, "URLInfoAbout");
  details.updateUrl = TextOrEmpty(key, "URLUpdateInfo");
  details.contact = TextOrEmpty(key, "Contact");
  details.telephone = TextOrEmpty(key, "HelpTelephone");
  details.installLocation = TextOrEmpty(key, "InstallLocation");
  return details;
}

bool RunUninstaller(const InstalledProgramPlaces& places, std::string_view subKey, sys::Launcher& launcher) {
  // Only UninstallString is run, never the quiet command.
  std::string command = TextOrEmpty(OpenEntry(places, subKey), "UninstallString");
  return !command.empty() && launcher.Start(command, SW_SHOWNORMAL);
}

bool DeleteInstalledProgram(const InstalledProgramPlaces& places, std::string_view subKey) {
  if (subKey.empty()) return false;
  // Write access is needed to delete the subtree; the result counts only when the subkey is
  // checked to be gone afterwards.
  sys::RegistryKey uninstall = sys::RegistryKey::Root(places.root).Open(places.uninstall, KEY_READ | KEY_WRITE);
  return uninstall && uninstall.DeleteTree(subKey) && !uninstall.SubKeyExists(subKey);
}

std::vector<std::string> DeleteBrokenPrograms(const InstalledProgramPlaces& places,
                                              const std::vector<InstalledProgram>& programs) {
  std::vector<std::string> deleted;
  // The fine flag is taken from the snapshot and not judged again before the deletion.
  for (const InstalledProgram& program : programs)
    if (!program.fine && DeleteInstalledProgram(places, program.subKey)) deleted.push_back(program.subKey);
  return deleted;
}

}  // namespace cleanmanager
