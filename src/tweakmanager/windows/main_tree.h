// The main window's plug-in tree and favourites: the view filled from the tree model, selection by path,
// drawing, the theme the tree is restricted to, and the favourites menu and commands.
#pragma once

#include <string>
#include <vector>

#include "tweakmanager/model/plugin_tree.h"
#include "ui/treeview.h"

namespace tweakmanager {

// The whole tree built again from the Plugins folder by the current options, the node selected before
// (by path) selected again.
void ReloadPluginsTree();
// The tree with exactly these plug-in files (the search window's show-all-hits command).
void BuildTreeFromList(const std::vector<std::string>& paths);
// Selects the node at a backslash path of captions; none when a part is missing.
void SelectTreePath(const std::string& path);
TreeNode* SelectedNode();
bool TreeLoading();  // the tree is being filled
// The theme the tree is restricted to (empty: all themes); callers reload the tree after a change.
std::string& CurrentTheme();
// The main window's caption and the themes bar show the current theme.
void UpdateThemeCaption();
// The options the tree is built with now: folders, language, filters of the menu, theme, settings.
TreeOptions CurrentTreeOptions();
const PluginTree& TreeModel();
// Removes the node with its descendants from the view and the model.
void RemoveTreeNode(TreeNode* node);
void DrawTreeItem(ui::TreeItem item, ui::TreeItemDraw& draw);
// An expanded node's levels below it sorted (SortOnExpand), in the model and the view.
void PluginsTreeExpanded(ui::TreeItem item);
// A themes-bar button's click: its caption becomes the theme (message 14: all themes).
void ThemeButtonClick(const std::string& caption);

// The file of the plug-in shown, or else of the selected plug-in node; empty for a folder or none.
std::string SelectedPluginPath();

// The Favorities menu from the favourites file.
void LoadFavorites();
void JumpToFavorite(const std::string& line);
void AddFavoritesClick();  // add the current plug-in, or remove it when it is a favourite
void LoadAllFavoritesInTree();

}  // namespace tweakmanager
