/*
 * Builds the plug-in tree from the Plugins folder or from a given list of files. For each file it
 * reads the node facts, drops files that fail the filters or fall outside the current theme, and
 * places each plug-in under folder nodes made from its theme path. TreeBuilder keeps one index of
 * lower-cased captions per parent, so repeated path parts reuse the same folder. A built tree is
 * sorted with the path first and the caption second. FindPath restores an earlier selection from
 * its backslash path, the same form that GetTreePath and FavoriteTreePath produce.
 */
#include "tweakmanager/model/plugin_tree.h"

#include <windows.h>

#include <algorithm>
#include <unordered_map>

#include "shared/date_dots.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"

namespace tweakmanager {

namespace keys = plugin_keys;

namespace {

constexpr std::string_view kPluginExtension = ".plg";
constexpr std::string_view kRootSubjectKey = "\\";

// The kind is the lower-cased PluginType, so an unknown kind gets state image 0.
int KindStateIndex(std::string_view kind) {
  if (kind == "registry") return 1;
  if (kind == "wizard") return 2;
  if (kind == "ini") return 3;
  if (kind == "dll") return 4;
  return 0;
}

// Adds nodes to a tree, finding the folders of theme paths through an index of each level's captions.
class TreeBuilder {
 public:
  TreeBuilder(PluginTree& tree, const TreeOptions& options) : tree_(tree), options_(options) {}

  void AddPlugin(const PluginFile& plugin, std::string_view themePath, PluginNodeData data) {
    TreeNode* parent = nullptr;
    // With withoutPaths set, every plug-in is a root node and no folders are made.
    if (!options_.filters.withoutPaths) {
      for (const std::string& part : TreePathParts(themePath)) {
        // Lookup ignores case, so "Desktop" and "desktop" share a single folder. Plug-in nodes are
        // indexed as well as folders.
        TreeNode* child = Find(part, parent);
        if (!child) {
          auto folder = std::make_unique<TreeNode>();
          folder->text = part;
          folder->data.path = kFolderNodePath;
          // Folder nodes carry kFolderNodePath, which becomes their sort key in SortLevel.
          child = &Add(std::move(folder), parent);
        }
        parent = child;
      }
    }
    auto node = std::make_unique<TreeNode>();
    node->text = plugin.Name(options_.noName);
    node->imageIndex = data.supported ? kSupportedImage : kUnsupportedImage;
    node->selectedIndex = data.supported ? kSupportedSelectedImage : kUnsupportedSelectedImage;
    node->stateIndex = options_.advancedMode ? KindStateIndex(data.kind) : kNoStateImage;
    node->data = std::move(data);
    Add(std::move(node), parent);
  }

 private:
  using Index = std::unordered_map<std::string, TreeNode*>;

  TreeNode* Find(const std::string& caption, const TreeNode* parent) {
    // A parent seen for the first time gets an empty index here. A null parent stands for the root
    // level.
    const Index& index = index_[parent];
    auto it = index.find(sys::LowerCase(caption));
    return it == index.end() ? nullptr : it->second;
  }

  TreeNode& Add(std::unique_ptr<TreeNode> node, TreeNode* parent) {
    TreeNode& added = tree_.Add(std::move(node), parent);
    index_[parent].try_emplace(sys::LowerCase(added.text), &added);  // the first of a caption wins
    return added;
  }

  PluginTree& tree_;
  const TreeOptions& options_;
  std::unordered_map<const TreeNode*, Index> index_;
};

// The path of a key of the subjects section; the root key reads as an empty path.
std::string ThemePathOfKey(const PluginFile& plugin, const std::string& key) {
  return plugin.Ini().ReadString(plugin.SubjectsSection(), key, "");
}

// Stable sort of one level: by path when byPath, ties (and everything else) by caption.
void SortLevel(PluginTree::Nodes& nodes, bool byPath) {
  struct Item {
    std::string path;
    std::string caption;
    std::unique_ptr<TreeNode> node;
  };
  std::vector<Item> items;
  items.reserve(nodes.size());
  for (auto& node : nodes) {
    Item item;
    // Without byPath every path stays empty, so only the lower-cased caption decides the order.
    if (byPath) item.path = sys::LowerCase(node->data.path);
    item.caption = sys::LowerCase(node->text);
    item.node = std::move(node);
    items.push_back(std::move(item));
  }
  // By caption, then again by path: the path decides, the caption breaks ties.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.path != b.path) return a.path < b.path;
    return a.caption < b.caption;
  });
  // Items has the same length as nodes, so each slot gets back one node in sorted order.
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i] = std::move(items[i].node);
}

void SortAllLevels(PluginTree::Nodes& nodes, bool byPath) {
  SortLevel(nodes, byPath);
  for (auto& node : nodes) SortAllLevels(node->children, byPath);
}

}  // namespace

// PluginTree

std::vector<std::string> TreePathParts(std::string_view path) {
  std::vector<std::string> parts;
  // Using "<=" lets the last part be taken. Empty parts are skipped, so "\A\\B\" gives {"A", "B"}.
  // When find returns npos, it is clamped to the size.
  for (size_t start = 0; start <= path.size();) {
    size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

TreeNode* PluginTree::FindPath(std::string_view path) const {
  // Captions may hold a "\" (a plug-in's name): a child matches the whole rest or the part up to a "\".
  struct Walk {
    const PluginTree& tree;
    TreeNode* Find(std::string_view rest, const TreeNode* parent) const {
      while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
      // An empty path, or one made only of backslashes, finds nothing.
      if (rest.empty()) return nullptr;
      for (const auto& child : tree.Children(parent)) {
        std::string_view text = child->text;
        if (text.empty() || rest.size() < text.size() || !sys::SameText(rest.substr(0, text.size()), text)) continue;
        if (rest.size() == text.size()) return child.get();
        if (rest[text.size()] != '\\') continue;
        // When one child's subtree does not hold the rest, the search goes on with its later
        // siblings. For example, "Tools\My\Plug" tries a child "Tools" with "\My\Plug", and it
        // also tries a child captioned "Tools\My\Plug" as a whole.
        if (TreeNode* found = Find(rest.substr(text.size()), child.get())) return found;
      }
      return nullptr;
    }
  };
  return Walk{*this}.Find(path, nullptr);
}

TreeNode& PluginTree::Add(std::unique_ptr<TreeNode> node, TreeNode* parent) {
  // The node is owned by its level's vector. The returned reference stays valid when that vector
  // grows, because only the pointer moves.
  node->parent = parent;
  Nodes& level = ChildrenOf(parent);
  level.push_back(std::move(node));
  return *level.back();
}

void PluginTree::Remove(const TreeNode* node) {
  if (!node) return;
  Nodes& level = ChildrenOf(node->parent);
  // Erasing destroys the node and its whole subtree.
  std::erase_if(level, [node](const std::unique_ptr<TreeNode>& n) { return n.get() == node; });
}

void PluginTree::Sort() { SortAllLevels(roots_, true); }

void SortOnExpand(TreeNode& node) {
  // The children's subtrees are sorted by caption only, while the expanded level itself is sorted
  // path first.
  for (auto& child : node.children) SortAllLevels(child->children, false);
  SortLevel(node.children, true);  // the caption breaks ties, as the caption pass before it would
}

std::string GetTreePath(const PluginTree& tree, const TreeNode* selected) {
  if (tree.Empty()) return "";
  // With no selection, the path of the first root is returned. Ancestors are prefixed, so "Plug"
  // under "My" under "Tools" gives "Tools\My\Plug".
  const TreeNode* node = selected ? selected : tree.Roots().front().get();
  std::string path = node->text;
  for (node = node->parent; node; node = node->parent) path = node->text + "\\" + path;
  return path;
}

// Facts and filters

bool IsNewDate(std::string_view dateText, std::chrono::sys_days today, int newDays) {
  // A plug-in with no date counts as new. The difference is taken as an absolute value, so with
  // newDays 30 a date 20 days ahead is new and one 40 days back is not. An unparsable date is not
  // new.
  if (dateText.empty()) return true;
  try {
    std::chrono::sys_days date{shared::StrToDateDots(dateText)};
    auto days = (today - date).count();
    return (days < 0 ? -days : days) <= newDays;
  } catch (const shared::ConvertError&) {
    return false;
  }
}

std::chrono::sys_days Today() {
  SYSTEMTIME now;
  // Uses the local calendar date, not UTC.
  GetLocalTime(&now);
  return std::chrono::sys_days{std::chrono::year(now.wYear) / std::chrono::month(now.wMonth) /
                               std::chrono::day(now.wDay)};
}

bool IsPluginFile(const sys::IniSource& ini) {
  return ini.ValueExists(keys::kMain, keys::kVersion) && ini.ValueExists(keys::kMain, keys::kObjects) &&
         sys::EndsText(kPluginExtension, ini.FileName());
}

PluginNodeData ReadNodeData(const PluginFile& plugin, const TreeOptions& options, const FavoriteList& favorites) {
  PluginNodeData data;
  data.path = plugin.FileName();
  data.kind = plugin.PluginType();
  data.danger = sys::Contains(plugin.Flags(), "danger");
  data.favorite = favorites.IsFavorite(data.path);
  data.supported = plugin.Supports(options.osCode);
  data.date = plugin.DateText();
  data.isNew = IsNewDate(data.date, options.today, options.newDays);
  return data;
}

bool PassesTreeFilters(const PluginNodeData& data, const TreeFilters& filters) {
  return (!filters.onlySupported || data.supported) && (!filters.onlyNew || data.isNew) &&
         (!filters.onlyFavorites || data.favorite) && (!filters.hideDanger || !data.danger);
}

std::optional<std::string> GetPluginSubject(const PluginFile& plugin, std::string_view currentTheme) {
  // With no theme, subjects key "0" is used, the same key BuildTreeOfFiles reads.
  if (currentTheme.empty()) return "0";
  std::string theme = sys::LowerCase(currentTheme);
  const std::string& section = plugin.SubjectsSection();
  // The first key whose lower-cased path contains the theme wins. An exact match returns the root
  // key, which reads as an empty path and places the plug-in at the root. A path such as
  // "system\boot" for theme "system" keeps the stored full path.
  for (const std::string& key : plugin.Ini().ReadSection(section)) {
    std::string path = sys::LowerCase(plugin.Ini().ReadString(section, key, ""));
    if (!sys::Contains(path, theme)) continue;
    return path == theme ? std::string(kRootSubjectKey) : key;
  }
  // No matching subject: callers skip this plug-in.
  return std::nullopt;
}

std::optional<std::string> PluginThemePath(const PluginFile& plugin, std::string_view currentTheme) {
  std::optional<std::string> key = GetPluginSubject(plugin, currentTheme);
  if (!key) return std::nullopt;
  return ThemePathOfKey(plugin, *key);
}

// Building

PluginTree ScanPluginsFolder(const TreeOptions& options, const FavoriteList& favorites) {
  PluginTree tree;
  TreeBuilder builder(tree, options);
  for (const sys::FolderEntry& entry : sys::ListFolder(options.pluginsFolder, "*.*")) {
    // Non-plug-in files are never opened. A file whose [main] version is empty is dropped as not a
    // plug-in.
    if (entry.isDirectory || !sys::EndsText(kPluginExtension, entry.name)) continue;  // tested before reading
    sys::IniReader ini(options.pluginsFolder + "\\" + entry.name);
    PluginFile plugin(ini, options.languageName, options.osCode);
    if (plugin.Version().empty()) continue;
    PluginNodeData data = ReadNodeData(plugin, options, favorites);
    if (!PassesTreeFilters(data, options.filters)) continue;
    std::optional<std::string> themePath = PluginThemePath(plugin, options.currentTheme);
    // Nullopt means the plug-in is outside the theme and is left out. An empty path places it at
    // the root.
    if (!themePath) continue;
    builder.AddPlugin(plugin, *themePath, std::move(data));
  }
  return tree;
}

BuiltTree BuildPluginTree(const TreeOptions& options, const FavoriteList& favorites, std::string_view previousPath) {
  BuiltTree reloaded{ScanPluginsFolder(options, favorites)};
  // The tree is sorted before the lookup so that the selected pointer is taken from the final
  // tree. The pointer is null when previousPath no longer exists.
  reloaded.tree.Sort();
  reloaded.selected = reloaded.tree.FindPath(previousPath);
  return reloaded;
}

PluginTree BuildTreeOfFiles(const std::vector<std::string>& paths, const TreeOptions& options,
                            const FavoriteList& favorites) {
  PluginTree tree;
  TreeBuilder builder(tree, options);
  for (const std::string& path : paths) {
    sys::IniReader ini(path);
    if (!IsPluginFile(ini)) continue;
    PluginFile plugin(ini, options.languageName, options.osCode);
    // Files given directly skip the tree filters and the theme, and always use subjects key "0".
    builder.AddPlugin(plugin, ThemePathOfKey(plugin, "0"), ReadNodeData(plugin, options, favorites));
  }
  return tree;
}

FavoriteTarget FavoriteTreePath(std::string_view favoriteLine, const TreeOptions& options) {
  FavoriteTarget target;
  if (!sys::IsPlainFileName(favoriteLine)) return target;  // only files of the Plugins folder itself
  sys::IniReader ini(options.pluginsFolder + "\\" + std::string(favoriteLine));
  PluginFile plugin(ini, options.languageName, options.osCode);
  if (plugin.Version().empty()) return target;
  std::optional<std::string> themePath = PluginThemePath(plugin, options.currentTheme);
  if (!themePath) {
    target.status = FavoriteTarget::Status::kOutsideTheme;
    return target;
  }
  target.status = FavoriteTarget::Status::kFound;
  target.path = plugin.Name(options.noName);
  // The path mirrors where AddPlugin puts the node, theme path then name, so FindPath can locate
  // it.
  if (!options.filters.withoutPaths && !themePath->empty()) target.path = *themePath + "\\" + target.path;
  return target;
}

}  // namespace tweakmanager
