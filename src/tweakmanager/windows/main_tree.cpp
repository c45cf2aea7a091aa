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

constexpr intptr_t kFavoriteTag = 777;
constexpr size_t kFixedFavoriteItems = 4;  // add, load all, edit, separator

TreeState& View() { return Program().tree; }

Tmainform* MainForm() { return Forms().mainform.IfCreated(); }

// The view's item of each node of the model shown.
std::unordered_map<const TreeNode*, ui::TreeItem>& Items() { return Forms().mainform->treeItems; }

class LoadingScope {
 public:
  LoadingScope() : was_(View().loading) { View().loading = true; }
  ~LoadingScope() { View().loading = was_; }

 private:
  bool was_;
};

FavoritesFile Favorites() { return FavoritesFile(FavoritesFilePath(Program().Folder())); }

void AddItems(ui::TreeView& tree, ui::TreeItem parent, const PluginTree::Nodes& nodes) {
  for (const auto& node : nodes) {
    ui::TreeItem item =
        tree.Add(parent, node->text, node->imageIndex, node->selectedIndex, node->stateIndex, node.get());
    if (!node->data.IsFolder() && (node->data.danger || node->data.isNew))
      tree.SetItemOverlay(item, node->data.danger ? Tmainform::kDangerOverlay : Tmainform::kNewOverlay);
    Items()[node.get()] = item;
    AddItems(tree, item, node->children);
  }
}

void ForgetItems(const TreeNode& node) {
  Items().erase(&node);
  for (const auto& child : node.children) ForgetItems(*child);
}

// Replaces the view's items by the model's; drawing is suspended meanwhile.
void ShowModel(Tmainform& main, PluginTree model) {
  ui::TreeView& tree = *main.PluginsTree;
  tree.BeginUpdate();
  struct End {
    ui::TreeView& tree;
    ~End() { tree.EndUpdate(); }
  } end{tree};
  tree.Clear();
  Items().clear();
  View().model = std::move(model);
  AddItems(tree, nullptr, View().model.Roots());
}

void SelectNode(const TreeNode* node) {
  Tmainform* main = MainForm();
  auto it = node ? Items().find(node) : Items().end();
  main->PluginsTree->Select(it == Items().end() ? nullptr : it->second);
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
  m.Newplugin1->SetEnabled(true);
  m.plugininfo->Clear();
  m.addfavorites->SetCaption(Message(8));
  m.N1->SetCaption(Message(8));
}

}  // namespace

TreeOptions CurrentTreeOptions() {
  TweakManager& p = Program();
  Tmainform& m = *p.forms.mainform;
  TreeOptions o;
  o.pluginsFolder = p.Folders().pluginsFolder;
  o.languageName = CurrentLanguage().Name();
  o.osCode = p.osCode;
  o.currentTheme = p.currentTheme;
  o.filters.onlySupported = m.show_only_support->Checked();
  o.filters.onlyFavorites = m.show_only_favorites->Checked();
  o.filters.onlyNew = m.show_only_new->Checked();
  o.filters.hideDanger = m.show_only_danger->Checked();
  o.filters.withoutPaths = m.notpath->Checked();
  o.newDays = p.settings.newDays;
  o.today = Today();
  o.advancedMode = p.settings.advancedTree;
  o.noName = Message(6);
  return o;
}

const PluginTree& TreeModel() { return View().model; }

std::string& CurrentTheme() { return Program().currentTheme; }
bool TreeLoading() { return View().loading; }

TreeNode* SelectedNode() {
  Tmainform* main = MainForm();
  if (!main) return nullptr;
  return static_cast<TreeNode*>(main->PluginsTree->ItemData(main->PluginsTree->Selected()));
}

void ReloadPluginsTree() {
  Tmainform* main = MainForm();
  if (!main) return;
  ui::HourglassCursor busy;
  {
    LoadingScope loading;
    std::string previous = GetTreePath(View().model, SelectedNode());
    BuiltTree built = BuildPluginTree(CurrentTreeOptions(), Favorites().Read(), previous);
    const TreeNode* selected = built.selected;
    ShowModel(*main, std::move(built.tree));
    SelectNode(selected);
  }
  if (View().model.Empty()) DisableEmptyTreeCommands(*main);
}

void BuildTreeFromList(const std::vector<std::string>& paths) {
  Tmainform* main = MainForm();
  if (!main) return;
  ui::HourglassCursor busy;
  LoadingScope loading;
  ShowModel(*main, BuildTreeOfFiles(paths, CurrentTreeOptions(), Favorites().Read()));
}

void SelectTreePath(const std::string& path) {
  if (!MainForm()) return;
  ui::TreeView& tree = *MainForm()->PluginsTree;
  tree.BeginUpdate();
  SelectNode(View().model.FindPath(path));
  tree.EndUpdate();
}

void RemoveTreeNode(TreeNode* node) {
  if (!node) return;
  auto it = Items().find(node);
  if (it != Items().end()) MainForm()->PluginsTree->Delete(it->second);
  ForgetItems(*node);
  View().model.Remove(node);
}

namespace {

// The view's children of the node's item, and every level below, in the model's order.
void ShowChildOrder(ui::TreeView& tree, const TreeNode& node) {
  auto item = Items().find(&node);
  if (item == Items().end()) return;
  std::unordered_map<const void*, size_t> place;
  for (size_t i = 0; i < node.children.size(); ++i) place[node.children[i].get()] = i;
  tree.SortChildren(item->second, [&place](const void* a, const void* b) { return place[a] < place[b]; });
  for (const auto& child : node.children) ShowChildOrder(tree, *child);
}

}  // namespace

void PluginsTreeExpanded(ui::TreeItem item) {
  Tmainform* main = MainForm();
  if (!main || TreeLoading()) return;
  auto* node = static_cast<TreeNode*>(main->PluginsTree->ItemData(item));
  if (!node) return;
  SortOnExpand(*node);
  ShowChildOrder(*main->PluginsTree, *node);
}

void DrawTreeItem(ui::TreeItem item, ui::TreeItemDraw& draw) {
  auto* node = static_cast<const TreeNode*>(MainForm()->PluginsTree->ItemData(item));
  if (!node) return;
  if (node->data.danger) draw.fontColor = RGB(255, 0, 0);
  if (node->data.IsFolder()) return;
  draw.bold = node->data.favorite;
  draw.italic = node->data.isNew;
}

void UpdateThemeCaption() {
  Tmainform* main = MainForm();
  if (!main) return;
  std::string text = Program().currentTheme.empty() ? Message(14) : Program().currentTheme;
  main->SetCaption("Tweak Manager - " + text);
  for (ui::ToolButton* button : main->ToolBar2->Buttons()) button->SetDown(sys::SameText(button->Caption(), text));
}

void ThemeButtonClick(const std::string& caption) {
  Program().currentTheme = caption == Message(14) ? std::string() : caption;
  UpdateThemeCaption();
  if (TSettForm* dialog = Forms().SettForm.IfCreated()) dialog->temaEdit->SetCaption(Program().currentTheme);
  ReloadPluginsTree();
  ui::TreeView& tree = *MainForm()->PluginsTree;
  if (tree.Count() > 0) tree.Select(tree.TopItem() ? tree.TopItem() : tree.First());
}

// Favourites

void LoadFavorites() {
  Tmainform* main = MainForm();
  if (!main) return;
  ui::MenuItem& menu = *main->Favorities1;
  while (menu.Items().size() > kFixedFavoriteItems) menu.Items().back()->Free();
  new ui::MenuItem(&menu, "", "-");
  FavoriteList favorites = Favorites().Load();
  for (const FavoriteEntry& entry :
       FavoriteEntries(favorites, Program().Folders().pluginsFolder, CurrentLanguage().Name())) {
    if (!entry.exists) continue;
    auto* item = new ui::MenuItem(&menu, "", entry.caption);
    item->SetHint(entry.line);
    item->SetTag(kFavoriteTag);
    std::string line = entry.line;
    item->OnClick = [line] { JumpToFavorite(line); };
  }
}

std::string SelectedPluginPath() {
  if (PluginFile* plugin = ShownPlugin()) return plugin->FileName();
  TreeNode* node = SelectedNode();
  return node && !node->data.IsFolder() ? node->data.path : std::string();
}

void JumpToFavorite(const std::string& line) {
  Tmainform& main = *MainForm();
  if (main.PluginsTree->CanFocus()) main.PluginsTree->SetFocus();
  FavoriteTarget target = FavoriteTreePath(line, CurrentTreeOptions());
  if (target.status == FavoriteTarget::Status::kOutsideTheme) {
    if (ui::CurrentDialogs().MessageDialog(Message(33), Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    Program().currentTheme.clear();
    UpdateThemeCaption();
    ReloadPluginsTree();
    target = FavoriteTreePath(line, CurrentTreeOptions());
  }
  if (target.status == FavoriteTarget::Status::kFound) SelectTreePath(target.path);
}

void AddFavoritesClick() {
  Tmainform& m = *MainForm();
  std::string path = SelectedPluginPath();
  if (path.empty()) return;
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  if (m.addfavorites->Tag() == 0) {
    m.addfavorites->SetTag(1);
    m.N1->SetTag(1);
    m.addfavorites->SetCaption(Message(7));
    m.N1->SetCaption(Message(7));
    Favorites().Add(path);
  } else {
    m.addfavorites->SetTag(0);
    m.N1->SetTag(0);
    m.addfavorites->SetCaption(Message(8));
    m.N1->SetCaption(Message(8));
    std::vector<ui::MenuItem*> items = m.Favorities1->Items();
    for (ui::MenuItem* item : items)
      if (item->Tag() == kFavoriteTag && sys::SameText(item->Hint(), name)) {
        item->Free();
        break;
      }
    std::vector<std::string> lines;
    for (ui::MenuItem* item : m.Favorities1->Items())
      if (item->Tag() == kFavoriteTag) lines.push_back(item->Hint());
    Favorites().Save(lines);
  }
  LoadFavorites();
  if (TreeNode* node = SelectedNode()) node->data.favorite = !node->data.favorite;
  m.PluginsTree->Invalidate();
}

void LoadAllFavoritesInTree() {
  Tmainform& m = *MainForm();
  m.ToolButton7->SetDown(true);
  Settings().onlyFavorites = true;
  Program().SettingsChanged();
  m.show_only_favorites->SetChecked(true);
  Program().currentTheme.clear();
  UpdateThemeCaption();
  ReloadPluginsTree();
}

}  // namespace tweakmanager
