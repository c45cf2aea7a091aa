// The main window's plug-in tree and favourites, for the main window's own commands.
#pragma once

#include <string>

#include "tweakmanager/model/plugin_tree.h"
#include "ui/treeview.h"

namespace tweakmanager {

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

void JumpToFavorite(const std::string& line);
void AddFavoritesClick();  // add the current plug-in, or remove it when it is a favourite
void LoadAllFavoritesInTree();

}  // namespace tweakmanager
