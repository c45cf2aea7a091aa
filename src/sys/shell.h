// The shell: special folders, shortcut files and the icons it shows for files.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/handles.h"

struct IShellLinkW;
struct IPersistFile;
struct IPersistStream;

namespace sys {

// The path of a shell special folder by its CSIDL number (CSIDL_STARTUP, ...), without a trailing
// "\"; empty when the system has no such folder.
std::string SpecialFolderPath(int csidl);

// Initialises COM (apartment-threaded) on the calling thread on the first call; it stays initialised
// until the thread ends. False when COM cannot be used on this thread.
[[nodiscard]] bool EnsureComInitialized();

// What a shortcut file holds.
struct ShortcutData {
  std::string target;  // the file or folder it starts
  std::string arguments;
  std::string description;
  std::string workingFolder;
};

// Where a shortcut points. Its link information holds the target's path in the ANSI code page (under
// Wine a character outside it reads back as '?' or a look-alike); its item list holds the path as it is.
struct ShortcutTarget {
  // The target's path: the item list's where it gives one, else the link information's; empty when the
  // shortcut has no file-system target.
  std::string path;
  // The link information's path where it is another text without a '?': a second reading to judge by.
  std::string storedPath;
  // False when the path holds a '?', which no file name does: a character of it was lost in every
  // reading, and the file it names is not known.
  bool Known() const { return path.find('?') == std::string::npos; }
};

// Whether bytes have the structure of a shortcut file (.lnk): header, item list, link information,
// strings and extra blocks each within the file and within each other.
bool IsSoundShortcut(std::string_view bytes);

// The shell's link object, made once and reused for any number of shortcut files. COM objects
// belong to the thread that made them: a long-lived one is kept per thread (ThreadShellLink).
class ShellLink {
 public:
  ShellLink();
  ~ShellLink();
  ShellLink(const ShellLink&) = delete;
  ShellLink& operator=(const ShellLink&) = delete;

  // False when the link object could not be made (then every call fails).
  bool IsValid() const { return link_ != nullptr && file_ != nullptr && stream_ != nullptr; }

  // The target as the shortcut file holds it; nullopt when the file cannot be loaded as a shortcut. A
  // file whose inner sizes and offsets do not hold together is refused before the shell parses it
  // (Wine's parser reads past them). Every reader of a shortcut's target goes through this one.
  [[nodiscard]] std::optional<ShortcutTarget> ReadTarget(std::string_view shortcutFile);
  // Everything the shortcut holds; nullopt when the file cannot be loaded.
  [[nodiscard]] std::optional<ShortcutData> Read(std::string_view shortcutFile);
  // Writes a shortcut file (replacing one of that name).
  [[nodiscard]] bool Write(std::string_view shortcutFile, const ShortcutData& data);
  // Writes a shortcut file made from another one: data's arguments, and its target and working folder
  // unless keepTarget; everything else (the target's item list and link information when kept, the
  // description, icon, hot key, show command, extra blocks) as the original holds it. An original
  // that cannot be loaded gives a shortcut of data alone, or none when its target was to be kept.
  [[nodiscard]] bool WriteBasedOn(std::string_view original, std::string_view shortcutFile, const ShortcutData& data,
                                  bool keepTarget = false);

 private:
  [[nodiscard]] bool Load(std::string_view shortcutFile);

  IShellLinkW* link_ = nullptr;
  IPersistFile* file_ = nullptr;
  IPersistStream* stream_ = nullptr;
  std::vector<wchar_t> buffer_;
};

// The link object of the calling thread, made at its first use and released, before the thread's
// COM apartment ends, when the thread ends. (Not a thread_local object: with this toolchain's
// emulated thread-local storage the storage of such an object can be freed at thread end before
// its destructor runs.)
ShellLink& ThreadShellLink();

enum class IconSize { kSmall, kLarge };  // 16 x 16 and 32 x 32 at the usual resolution

// The shell's icon for files of the name's type (by its extension); the disk is not touched, so the
// file need not exist. Empty when the shell has none.
[[nodiscard]] UniqueIcon FileTypeIcon(std::string_view fileName, IconSize size);
// The icon the shell shows for this file or folder: its own icon where it has one, else its type's.
[[nodiscard]] UniqueIcon FileIcon(std::string_view path, IconSize size);

}  // namespace sys
