// The plug-in tree as data: which plug-in files of the Plugins folder show, under which folders, in
// which order, with which pictures and facts. The tree view only displays it: everything a node needs
// for painting is read once, when the tree is built.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"
#include "tweakmanager/model/favorites.h"
#include "tweakmanager/model/plugin_format.h"

namespace tweakmanager {

inline constexpr std::string_view kFolderNodePath = "Folder";

// Pictures: ImageList1 for image and selected image, ImageList2 for the state image.
inline constexpr int kFolderImage = 0;
inline constexpr int kFolderSelectedImage = 1;
inline constexpr int kSupportedImage = 2;
inline constexpr int kSupportedSelectedImage = 3;
inline constexpr int kUnsupportedImage = 4;
inline constexpr int kUnsupportedSelectedImage = 5;
inline constexpr int kNoStateImage = -1;  // left as the tree view sets it

struct PluginNodeData {
  std::string path;        // full name of the plug-in file, or "Folder"
  std::string kind;        // [main] PluginType lower-cased; "registry" when missing or empty
  bool danger = false;     // [main] flags contains "danger" (with regard to case): drawn red
  bool favorite = false;   // named in the favourites: drawn bold
  bool supported = false;  // [main] Support contains the OsCode
  bool isNew = false;      // drawn italic; see IsNewDate
  std::string date;        // [main] date as written

  bool IsFolder() const { return path == kFolderNodePath; }
};

struct TreeNode {
  std::string text;  // a part of a theme path, or the plug-in's display name
  int imageIndex = kFolderImage;
  int selectedIndex = kFolderSelectedImage;
  int stateIndex = kNoStateImage;
  PluginNodeData data;
  TreeNode* parent = nullptr;  // nullptr at the root level
  std::vector<std::unique_ptr<TreeNode>> children;
};

struct TreeFilters {
  bool onlySupported = false;  // "Show only system supported"
  bool onlyFavorites = false;  // "Show only Favorites"
  bool onlyNew = false;        // "Show only new"
  bool hideDanger = false;     // "Hide Danger plugins"
  bool withoutPaths = false;   // "Load in tree without paths": every plug-in at the root
};

struct TreeOptions {
  std::string pluginsFolder;  // without a trailing backslash
  std::string languageName;
  std::string osCode;
  std::string currentTheme;  // empty: all themes
  TreeFilters filters;
  int newDays = 0;  // how many days a plug-in counts as new
  std::chrono::sys_days today{};
  bool advancedMode = false;      // state pictures show the plug-in kind
  std::string noName = "NoName";  // caption of a plug-in without a name
};

// Nodes in display order; node addresses stay valid while the tree lives (the view may keep them).
class PluginTree {
 public:
  using Nodes = std::vector<std::unique_ptr<TreeNode>>;

  const Nodes& Roots() const { return roots_; }
  bool Empty() const { return roots_.empty(); }
  const Nodes& Children(const TreeNode* parent) const { return parent ? parent->children : roots_; }

  // Descends the backslash path from the root, as GetTreePath builds it (a caption may hold "\\"; empty
  // parts are skipped); nullptr when a part is missing or the path is empty.
  TreeNode* FindPath(std::string_view path) const;

  TreeNode& Add(std::unique_ptr<TreeNode> node, TreeNode* parent);
  // Removes the node with its descendants.
  void Remove(const TreeNode* node);

  // Every level: by path (ignoring case), folders among themselves by caption.
  void Sort();

 private:
  Nodes& ChildrenOf(TreeNode* parent) { return parent ? parent->children : roots_; }

  Nodes roots_;
};

// The parts of a theme path between its backslashes, empty parts skipped, however many.
std::vector<std::string> TreePathParts(std::string_view path);

// Sorting when a node is expanded: every level below it by caption, then its children by path.
void SortOnExpand(TreeNode& node);

// The backslash path of the selected node (the first node when none is); empty for an empty tree.
std::string GetTreePath(const PluginTree& tree, const TreeNode* selected);

// An empty date, or one within newDays of today either way. A text that is no dd.mm.yyyy date is not new.
bool IsNewDate(std::string_view dateText, std::chrono::sys_days today, int newDays);
// Today in local time.
std::chrono::sys_days Today();

// [main] version and objects present (empty or not) and the extension ".plg".
bool IsPluginFile(const sys::IniSource& ini);

// The facts of a plug-in node, read from its file.
PluginNodeData ReadNodeData(const PluginFile& plugin, const TreeOptions& options, const FavoriteList& favorites);
bool PassesTreeFilters(const PluginNodeData& data, const TreeFilters& filters);

// The key of the subjects section whose theme path matches currentTheme ("0" for all themes, "\" when
// the path is the theme itself); nullopt when the plug-in lies outside the theme.
std::optional<std::string> GetPluginSubject(const PluginFile& plugin, std::string_view currentTheme);
// The theme path under which the plug-in shows (empty: at the root); nullopt outside the theme.
std::optional<std::string> PluginThemePath(const PluginFile& plugin, std::string_view currentTheme);

// The qualifying plug-in files of the Plugins folder (not its subfolders), unsorted. Each file is read
// once.
PluginTree ScanPluginsFolder(const TreeOptions& options, const FavoriteList& favorites);

struct BuiltTree {
  PluginTree tree;
  TreeNode* selected = nullptr;  // the node at the previous path, if it is still there
};
// Scans, sorts and finds the node at previousPath.
BuiltTree BuildPluginTree(const TreeOptions& options, const FavoriteList& favorites, std::string_view previousPath);

// Exactly the given plug-in files (those that are plug-in files), each under its first theme path; no
// filters, no theme.
PluginTree BuildTreeOfFiles(const std::vector<std::string>& paths, const TreeOptions& options,
                            const FavoriteList& favorites);

// Where the favourites jump goes for one line of the favourites file: the tree path of the plug-in's
// node as the scan places it.
struct FavoriteTarget {
  enum class Status { kFound, kOutsideTheme, kMissing };
  Status status = Status::kMissing;
  std::string path;
};
FavoriteTarget FavoriteTreePath(std::string_view favoriteLine, const TreeOptions& options);

}  // namespace tweakmanager
