// The main window's plug-in tree and favourites: the view filled from the tree model, selection by path,
// drawing, the theme the tree is restricted to, and the favourites menu and commands.
#pragma once

#include <string>
#include <vector>

#include "tweakmanager/model/plugin_tree.h"
#include "ui/treeview.h"

namespace tweakmanager {

class TweakManager;

// The whole tree built again from the Plugins folder by the current options, the node selected before
// (by path) selected again.
void ReloadPluginsTree(TweakManager& program);
// The tree with exactly these plug-in files (the search window's show-all-hits command).
void BuildTreeFromList(TweakManager& program, const std::vector<std::string>& paths);
// Selects the node at a backslash path of captions; none when a part is missing.
void SelectTreePath(TweakManager& program, const std::string& path);
TreeNode* SelectedNode(TweakManager& program);
bool TreeLoading(const TweakManager& program);  // the tree is being filled
// The main window's caption and the themes bar show the current theme.
void UpdateThemeCaption(TweakManager& program);
// The options the tree is built with now: folders, language, filters of the menu, theme, settings.
TreeOptions CurrentTreeOptions(TweakManager& program);
const PluginTree& TreeModel(const TweakManager& program);
// Removes the node with its descendants from the view and the model.
void RemoveTreeNode(TweakManager& program, TreeNode* node);
void DrawTreeItem(TweakManager& program, ui::TreeItem item, ui::TreeItemDraw& draw);
// An expanded node's levels below it sorted (SortOnExpand), in the model and the view.
void PluginsTreeExpanded(TweakManager& program, ui::TreeItem item);
// A themes-bar button's click: its caption becomes the theme (message 14: all themes).
void ThemeButtonClick(TweakManager& program, const std::string& caption);

// The file of the plug-in shown, or else of the selected plug-in node; empty for a folder or none.
std::string SelectedPluginPath(TweakManager& program);

// The Favorities menu from the favourites file.
void LoadFavorites(TweakManager& program);
void JumpToFavorite(TweakManager& program, const std::string& line);
void AddFavoritesClick(TweakManager& program);  // add the current plug-in, or remove it when it is a favourite
void LoadAllFavoritesInTree(TweakManager& program);

}  // namespace tweakmanager
