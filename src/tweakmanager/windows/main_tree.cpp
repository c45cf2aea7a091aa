// The plug-in tree of the main window: the view filled from the tree model, selection by path,
// drawing, and the favourites menu and commands.
#include <unordered_map>

#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/model/favorites.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/program.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settform.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Tag that marks the favourite entries in the Favourites menu, telling them apart from the fixed
// items when hints are collected or removed.
constexpr intptr_t kFavoriteTag = 777;
// LoadFavorites frees every item after these, so the first four menu items must stay the fixed
// ones.
constexpr size_t kFixedFavoriteItems = 4;  // add, load all, edit, separator

Tmainform* MainForm(TweakManager& program) { return program.forms.mainform.IfCreated(); }

// The view's item of each node of the model shown.
std::unordered_map<const TreeNode*, ui::TreeItem>& Items(TweakManager& program) {
  // The map leads from a model node to its view item, for selection, deletion and sorting.
  // AddItems fills it and ShowModel clears it together with the view.
  return program.forms.mainform->treeItems;
}

class LoadingScope {
 public:
  // Sets loading for its lifetime and restores the earlier value, so a nested scope does not turn
  // loading off early. Tree events check the flag to ignore selections and expansions caused by a
  // rebuild.
  explicit LoadingScope(TreeState& tree) : tree_(tree), was_(tree.loading) { tree.loading = true; }
  ~LoadingScope() { tree_.loading = was_; }

 private:
  TreeState& tree_;
  bool was_;
};

FavoritesFile Favorites(const TweakManager& program) { return FavoritesFile(FavoritesFilePath(program.Folder())); }

void AddItems(TweakManager& program, ui::TreeView& tree, ui::TreeItem parent, const PluginTree::Nodes& nodes) {
  for (const auto& node : nodes) {
    // The node pointer is stored as the item's data, and nodes are added depth first below parent.
    ui::TreeItem item =
        tree.Add(parent, node->text, node->imageIndex, node->selectedIndex, node->stateIndex, node.get());
    // Only plug-ins get an overlay, and danger wins. For example, a node both new and dangerous
    // shows only the danger overlay.
    if (!node->data.IsFolder() && (node->data.danger || node->data.isNew))
      tree.SetItemOverlay(item, node->data.danger ? Tmainform::kDangerOverlay : Tmainform::kNewOverlay);
    Items(program)[node.get()] = item;
    AddItems(program, tree, item, node->children);
  }
}

void ForgetItems(TweakManager& program, const TreeNode& node) {
  Items(program).erase(&node);
  for (const auto& child : node.children) ForgetItems(program, *child);
}

// Replaces the view's items by the model's; drawing is suspended meanwhile.
void ShowModel(TweakManager& program, Tmainform& main, PluginTree model) {
  ui::TreeView& tree = *main.PluginsTree;
  tree.BeginUpdate();
  // EndUpdate runs when the function leaves, even if building the items throws.
  struct End {
    ui::TreeView& tree;
    ~End() { tree.EndUpdate(); }
  } end{tree};
  // The view and the map are cleared before the model is replaced, because the old items and map
  // keys point into the model being overwritten.
  tree.Clear();
  Items(program).clear();
  program.tree.model = std::move(model);
  AddItems(program, tree, nullptr, program.tree.model.Roots());
}

void SelectNode(TweakManager& program, const TreeNode* node) {
  Tmainform* main = MainForm(program);
  // A null node, or one with no view item, clears the selection.
  auto it = node ? Items(program).find(node) : Items(program).end();
  main->PluginsTree->Select(it == Items(program).end() ? nullptr : it->second);
}

// The commands that need a node, off when the tree is empty.
void DisableEmptyTreeCommands(Tmainform& m) {
  for (ui::MenuItem* item : {m.Apply,
                             m.addfavorites,
                             m.Addtotheme1,
                             m.Addtotheme2,
                             m.N22,
                             m.N23,
                             m.N25,
                             m.N17,
                             m.N26,
                             m.N27,
                             m.N20,
                             m.N19,
                             m.N14,
                             m.N15,
                             m.N16,
                             m.Editplugin,
                             m.Recommended1,
                             m.Savecurrentsystemstate1,
                             m.Savesettingstofile1,
                             m.N1})
    item->SetEnabled(false);
  for (ui::Control* button : {static_cast<ui::Control*>(m.ApplyButton), static_cast<ui::Control*>(m.BestSpeed),
                              static_cast<ui::Control*>(m.Default)})
    button->SetEnabled(false);
  // New plugin stays on because it needs no node. Both favourite items get the add caption,
  // message 8.
  m.Newplugin1->SetEnabled(true);
  m.plugininfo->Clear();
  m.addfavorites->SetCaption(m.program.Message(8));
  m.N1->SetCaption(m.program.Message(8));
}

}  // namespace

TreeOptions CurrentTreeOptions(TweakManager& program) {
  // Filters are read from the main window's menu items, so the main window must exist. The other
  // fields come from the folders, settings, language and today's date.
  Tmainform& m = *program.forms.mainform;
  TreeOptions o;
  o.pluginsFolder = program.Folders().pluginsFolder;
  o.languageName = program.Language().Name();
  o.osCode = program.osCode;
  o.currentTheme = program.currentTheme;
  o.filters.onlySupported = m.show_only_support->Checked();
  o.filters.onlyFavorites = m.show_only_favorites->Checked();
  o.filters.onlyNew = m.show_only_new->Checked();
  o.filters.hideDanger = m.show_only_danger->Checked();
  o.filters.withoutPaths = m.notpath->Checked();
  o.newDays = program.settings.newDays;
  o.today = Today();
  o.advancedMode = program.settings.advancedTree;
  o.noName = program.Message(6);
  return o;
}

const PluginTree& TreeModel(const TweakManager& program) { return program.tree.model; }

bool TreeLoading(const TweakManager& program) { return program.tree.loading; }

TreeNode* SelectedNode(TweakManager& program) {
  Tmainform* main = MainForm(program);
  if (!main) return nullptr;
  // Item data is the model node set by AddItems. The result is null when the main window does not
  // exist.
  return static_cast<TreeNode*>(main->PluginsTree->ItemData(main->PluginsTree->Selected()));
}

void ReloadPluginsTree(TweakManager& program) {
  Tmainform* main = MainForm(program);
  if (!main) return;
  ui::HourglassCursor busy;
  {
    LoadingScope loading(program.tree);
    // The path of the node selected before the rebuild is passed to the build, which returns the
    // matching new node so the selection survives the rebuild.
    std::string previous = GetTreePath(program.tree.model, SelectedNode(program));
    BuiltTree built = BuildPluginTree(CurrentTreeOptions(program), Favorites(program).Read(), previous);
    const TreeNode* selected = built.selected;
    ShowModel(program, *main, std::move(built.tree));
    SelectNode(program, selected);
  }
  // Checked after the loading scope has ended; an empty tree turns off the commands that need a
  // node.
  if (program.tree.model.Empty()) DisableEmptyTreeCommands(*main);
}

void BuildTreeFromList(TweakManager& program, const std::vector<std::string>& paths) {
  Tmainform* main = MainForm(program);
  if (!main) return;
  ui::HourglassCursor busy;
  LoadingScope loading(program.tree);
  // Shows the given files as the tree. Unlike ReloadPluginsTree, it does not restore the selection
  // or touch the empty-tree commands.
  ShowModel(program, *main, BuildTreeOfFiles(paths, CurrentTreeOptions(program), Favorites(program).Read()));
}

void SelectTreePath(TweakManager& program, const std::string& path) {
  if (!MainForm(program)) return;
  ui::TreeView& tree = *MainForm(program)->PluginsTree;
  tree.BeginUpdate();
  // A path missing from the model clears the selection.
  SelectNode(program, program.tree.model.FindPath(path));
  tree.EndUpdate();
}

void RemoveTreeNode(TweakManager& program, TreeNode* node) {
  if (!node) return;
  auto it = Items(program).find(node);
  // The view item is deleted first, then the map entries for the node and all its descendants. The
  // model node goes last, because ForgetItems still reads its children.
  if (it != Items(program).end()) MainForm(program)->PluginsTree->Delete(it->second);
  ForgetItems(program, *node);
  program.tree.model.Remove(node);
}

namespace {

// The view's children of the node's item, and every level below, in the model's order.
void ShowChildOrder(TweakManager& program, ui::TreeView& tree, const TreeNode& node) {
  auto item = Items(program).find(&node);
  if (item == Items(program).end()) return;
  std::unordered_map<const void*, size_t> place;
  // Maps each child's address to its index in the model, so the sort puts view items in model
  // order. For example, children [b, a] give b 0 and a 1, so b comes first whatever order the view
  // had.
  for (size_t i = 0; i < node.children.size(); ++i) place[node.children[i].get()] = i;
  tree.SortChildren(item->second, [&place](const void* a, const void* b) { return place[a] < place[b]; });
  for (const auto& child : node.children) ShowChildOrder(program, tree, *child);
}

}  // namespace

void PluginsTreeExpanded(TweakManager& program, ui::TreeItem item) {
  Tmainform* main = MainForm(program);
  // Expansions during loading come from the rebuild and are ignored. Otherwise the node's model
  // children are sorted and the view is made to match at every level.
  if (!main || TreeLoading(program)) return;
  auto* node = static_cast<TreeNode*>(main->PluginsTree->ItemData(item));
  if (!node) return;
  SortOnExpand(*node);
  ShowChildOrder(program, *main->PluginsTree, *node);
}

void DrawTreeItem(TweakManager& program, ui::TreeItem item, ui::TreeItemDraw& draw) {
  auto* node = static_cast<const TreeNode*>(MainForm(program)->PluginsTree->ItemData(item));
  if (!node) return;
  // Red marks danger on any node, folders included. Bold for favourites and italic for new
  // plug-ins apply only to plug-ins.
  if (node->data.danger) draw.fontColor = RGB(255, 0, 0);
  if (node->data.IsFolder()) return;
  draw.bold = node->data.favorite;
  draw.italic = node->data.isNew;
}

void UpdateThemeCaption(TweakManager& program) {
  Tmainform* main = MainForm(program);
  if (!main) return;
  // With no theme, message 14 is shown. The toolbar button whose caption matches, compared
  // case-insensitively, is shown down and the others up.
  std::string text = program.currentTheme.empty() ? program.Message(14) : program.currentTheme;
  main->SetCaption("Tweak Manager - " + text);
  for (ui::ToolButton* button : main->ToolBar2->Buttons()) button->SetDown(sys::SameText(button->Caption(), text));
}

void ThemeButtonClick(TweakManager& program, const std::string& caption) {
  // Clicking the button captioned with message 14 clears the theme.
  program.currentTheme = caption == program.Message(14) ? std::string() : caption;
  UpdateThemeCaption(program);
  if (TSettForm* dialog = program.forms.SettForm.IfCreated()) dialog->temaEdit->SetCaption(program.currentTheme);
  ReloadPluginsTree(program);
  ui::TreeView& tree = *MainForm(program)->PluginsTree;
  // After the reload, selects the top visible item, or the first item when there is none.
  if (tree.Count() > 0) tree.Select(tree.TopItem() ? tree.TopItem() : tree.First());
}

// Favourites

void LoadFavorites(TweakManager& program) {
  Tmainform* main = MainForm(program);
  if (!main) return;
  ui::MenuItem& menu = *main->Favorities1;
  while (menu.Items().size() > kFixedFavoriteItems) menu.Items().back()->Free();
  new ui::MenuItem(&menu, "", "-");
  FavoriteList favorites = Favorites(program).Load();
  for (const FavoriteEntry& entry :
       FavoriteEntries(favorites, program.Folders().pluginsFolder, program.Language().Name())) {
    if (!entry.exists) continue;
    auto* item = new ui::MenuItem(&menu, "", entry.caption);
    item->SetHint(entry.line);
    item->SetTag(kFavoriteTag);
    // The line is copied into the handler because entry does not outlive the loop.
    std::string line = entry.line;
    item->OnClick = [&program, line] { JumpToFavorite(program, line); };
  }
}

std::string SelectedPluginPath(TweakManager& program) {
  // A plug-in shown in the pane wins over the selected node. A selected folder, or no selection,
  // gives an empty path.
  if (PluginFile* plugin = ShownPlugin(program)) return plugin->FileName();
  TreeNode* node = SelectedNode(program);
  return node && !node->data.IsFolder() ? node->data.path : std::string();
}

void JumpToFavorite(TweakManager& program, const std::string& line) {
  Tmainform& main = *MainForm(program);
  if (main.PluginsTree->CanFocus()) main.PluginsTree->SetFocus();
  FavoriteTarget target = FavoriteTreePath(line, CurrentTreeOptions(program));
  // If the favourite lies outside the current theme, the user is asked whether to clear the theme.
  // On Yes the tree is rebuilt and the path is resolved again; otherwise nothing happens.
  if (target.status == FavoriteTarget::Status::kOutsideTheme) {
    if (ui::CurrentDialogs().MessageDialog(program.Message(33), program.Message(9), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return;
    program.currentTheme.clear();
    UpdateThemeCaption(program);
    ReloadPluginsTree(program);
    target = FavoriteTreePath(line, CurrentTreeOptions(program));
  }
  // Selects only when the favourite's path was found in the current tree options.
  if (target.status == FavoriteTarget::Status::kFound) SelectTreePath(program, target.path);
}

void AddFavoritesClick(TweakManager& program) {
  Tmainform& m = *MainForm(program);
  std::string path = SelectedPluginPath(program);
  if (path.empty()) return;
  // Takes the file name after the last slash or backslash. With neither, find_last_of returns npos
  // and npos + 1 wraps to 0, so the whole path is used.
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  // The addfavorites tag says whether the selected plug-in is already a favourite. Tag 0 adds it
  // and switches both items to the remove caption, message 7. Tag 1 removes the menu item whose
  // hint matches the file name and saves the remaining hints.
  if (m.addfavorites->Tag() == 0) {
    m.addfavorites->SetTag(1);
    m.N1->SetTag(1);
    m.addfavorites->SetCaption(program.Message(7));
    m.N1->SetCaption(program.Message(7));
    Favorites(program).Add(path);
  } else {
    m.addfavorites->SetTag(0);
    m.N1->SetTag(0);
    m.addfavorites->SetCaption(program.Message(8));
    m.N1->SetCaption(program.Message(8));
    std::vector<ui::MenuItem*> items = m.Favorities1->Items();
    for (ui::MenuItem* item : items)
      if (item->Tag() == kFavoriteTag && sys::SameText(item->Hint(), name)) {
        item->Free();
        break;
      }
    std::vector<std::string> lines;
    for (ui::MenuItem* item : m.Favorities1->Items())
      if (item->Tag() == kFavoriteTag) lines.push_back(item->Hint());
    Favorites(program).Save(lines);
  }
  LoadFavorites(program);
  // The node's favourite flag is flipped and the tree is repainted, so bold follows at once.
  if (TreeNode* node = SelectedNode(program)) node->data.favorite = !node->data.favorite;
  m.PluginsTree->Invalidate();
}

void LoadAllFavoritesInTree(TweakManager& program) {
  Tmainform& m = *MainForm(program);
  // Turns the favourites filter on in the tool button, the setting and the menu item, clears the
  // theme, then rebuilds the tree.
  m.ToolButton7->SetDown(true);
  program.settings.onlyFavorites = true;
  program.SettingsChanged();
  m.show_only_favorites->SetChecked(true);
  program.currentTheme.clear();
  UpdateThemeCaption(program);
  ReloadPluginsTree(program);
}

}  // namespace tweakmanager
