/*
 * Reads and edits the favourites file through shared text-line helpers. FavoriteList keeps the
 * lines and a lower-cased set for look-ups. FavoriteEntries turns the lines into menu entries by
 * opening each plug-in for its caption. The editing calls reread the file each time rather than
 * using a loaded list.
 */
#include "tweakmanager/model/favorites.h"

#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_format.h"
#include "shared/text_file.h"

namespace tweakmanager {

std::string FavoritesFilePath(std::string_view programFolder) {
  return std::string(programFolder) + std::string(kFavoritesFileName);
}

FavoriteList::FavoriteList(std::vector<std::string> lines) : lines_(std::move(lines)) {
  for (const std::string& line : lines_)
    if (!line.empty()) lowered_.insert(sys::LowerCase(line));
}

bool FavoriteList::IsFavorite(std::string_view pluginPath) const {
  // Only the file-name part of the path is compared, e.g. C:\Plugins\Mouse.ini matches the line
  // mouse.ini.
  return !lowered_.empty() && lowered_.count(sys::LowerCase(sys::ExtractFileName(pluginPath))) > 0;
}

std::vector<FavoriteEntry> FavoriteEntries(const FavoriteList& favorites, std::string_view pluginsFolder,
                                           std::string_view languageName) {
  std::vector<FavoriteEntry> entries;
  for (const std::string& line : favorites.Lines()) {
    if (line.empty()) continue;  // names no plug-in; a file may hold millions of them
    FavoriteEntry entry{line, false, line};
    std::string path = std::string(pluginsFolder) + "\\" + line;
    // Only a plain file name that exists under the folder counts; any other line keeps itself as
    // its caption.
    entry.exists = sys::IsPlainFileName(line) && sys::FileExists(path);
    if (entry.exists) entry.caption = sys::IniReader(path).ReadString(languageName, plugin_keys::kName, line);
    entries.push_back(std::move(entry));
  }
  return entries;
}

FavoriteList FavoritesFile::Read() const {
  try {
    std::optional<std::vector<std::string>> lines = shared::ReadTextLines(fileName_);
    return lines ? FavoriteList(std::move(*lines)) : FavoriteList();
  } catch (const sys::Win32Error&) {
    return FavoriteList();  // unreadable (a folder of that name, no access): no favourites
  }
}

FavoriteList FavoritesFile::Load() const {
  // Something of that name exists, even a folder, so it is read instead of created; Read turns an
  // unreadable folder into an empty list.
  if (!sys::FileExists(fileName_) && !sys::DirectoryExists(fileName_)) {
    try {
      shared::WriteTextLines(fileName_, {});
    } catch (const sys::Win32Error&) {
      // A folder that cannot take the file: the favourites stay empty.
    }
    return FavoriteList();
  }
  return Read();
}

void FavoritesFile::Save(const std::vector<std::string>& lines) const { shared::WriteTextLines(fileName_, lines); }

void FavoritesFile::Add(std::string_view pluginPath) const {
  std::vector<std::string> lines = shared::ReadTextLines(fileName_).value_or(std::vector<std::string>());
  // Duplicates are not checked, so the same name may be appended twice.
  lines.emplace_back(sys::ExtractFileName(pluginPath));
  shared::WriteTextLines(fileName_, lines);
}

bool FavoritesFile::Remove(std::string_view pluginPath) const {
  std::vector<std::string> lines = shared::ReadTextLines(fileName_).value_or(std::vector<std::string>());
  std::string name = sys::LowerCase(sys::ExtractFileName(pluginPath));
  for (auto it = lines.begin(); it != lines.end(); ++it) {
    if (sys::LowerCase(*it) != name) continue;
    lines.erase(it);
    shared::WriteTextLines(fileName_, lines);
    return true;
  }
  return false;
}

}  // namespace tweakmanager
