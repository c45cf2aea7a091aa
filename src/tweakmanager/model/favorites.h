// The favourites file: plain text despite its extension, one plug-in file name a line (relative to the
// Plugins folder), ANSI code page on disk. Lines compare without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tweakmanager {

inline constexpr std::string_view kFavoritesFileName = "telquara_favorities.ini";

// programFolder ends in a backslash.
std::string FavoritesFilePath(std::string_view programFolder);

// The favourites as read once, for look-ups by plug-in file.
class FavoriteList {
 public:
  FavoriteList() = default;
  explicit FavoriteList(std::vector<std::string> lines);

  const std::vector<std::string>& Lines() const { return lines_; }
  // A line equals the file name of pluginPath, ignoring case.
  bool IsFavorite(std::string_view pluginPath) const;

 private:
  std::vector<std::string> lines_;
  std::unordered_set<std::string> lowered_;
};

class FavoritesFile {
 public:
  explicit FavoritesFile(std::string fileName) : fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

  // A missing or unreadable file reads as no favourites.
  FavoriteList Read() const;
  // Creates a missing file empty first, as the menu and the editor do; never throws.
  FavoriteList Load() const;
  // Rewrites the file with these lines in order. Throws sys::Win32Error.
  void Save(const std::vector<std::string>& lines) const;
  // Appends the file name of pluginPath (creating the file). Throws sys::Win32Error.
  void Add(std::string_view pluginPath) const;
  // Drops the first line naming the file of pluginPath and keeps every other line; false when none
  // names it. Throws sys::Win32Error.
  bool Remove(std::string_view pluginPath) const;

 private:
  std::string fileName_;
};

inline constexpr std::string_view kFileNotFoundCaption = "-------- File not found ----------";

// A line of the favourites as the Favorities menu and the favourites editor show it; empty lines show
// nowhere.
struct FavoriteEntry {
  std::string line;
  bool exists = false;  // pluginsFolder\line is a file
  std::string caption;  // [LanguageName] name of the plug-in (no english fallback), else the line
};
std::vector<FavoriteEntry> FavoriteEntries(const FavoriteList& favorites, std::string_view pluginsFolder,
                                           std::string_view languageName);

}  // namespace tweakmanager
