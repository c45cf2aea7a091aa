/*
 * Favourites editor: a two-column list view of each favourite's caption and its raw file line,
 * filled from the favourites file on every show. Save writes the second column back in row order,
 * so drag-reordering, deleting and clearing rows all take effect only then; it also reloads the
 * plug-in tree and the favourites menu before closing. Cancel closes without writing.
 */
#include "tweakmanager/windows/favform.h"

#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/model/favorites.h"
#include "tweakmanager/program.h"

namespace tweakmanager {

TFavForm::TFavForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "FavForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(420, 300);
  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetAlign(ui::Align::Bottom);
  Panel1->SetHeight(36);
  Panel1->SetBevelOuter(ui::Bevel::None);
  BitBtn7 = ui::Make<ui::Button>(this, Panel1,
                                 {.name = "BitBtn7", .caption = "Save", .bounds = {8, 6, 95, 25}, .isDefault = true});
  BitBtn6 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn6", .caption = "Clear all", .bounds = {108, 6, 95, 25}});
  BitBtn5 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn5", .caption = "Delete", .bounds = {208, 6, 95, 25}});
  BitBtn4 = ui::Make<ui::Button>(
      this, Panel1, {.name = "BitBtn4", .caption = "Cancel", .bounds = {308, 6, 95, 25}, .isCancel = true});
  ListView1 = new ui::ListView(this, this, "ListView1");
  ListView1->SetAlign(ui::Align::Client);
  ListView1->AddColumn("Name", 220);
  ListView1->AddColumn("File", 170);
  ListView1->SetDragMove(true);

  BitBtn7->OnClick = [this] { SaveFavouritesList(); };
  BitBtn6->OnClick = [this] { ListView1->Clear(); };
  BitBtn5->OnClick = [this] { DeleteSelected(); };
  BitBtn4->OnClick = [this] { Close(); };
  // The Delete key removes the selected row, and the key is zeroed afterwards so it counts as
  // handled.
  ListView1->OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_DELETE) {
      DeleteSelected();
      key = 0;
    }
  };
  OnShow = [this] {
    // Fits the width to the last button plus a 15-pixel margin, e.g. 308 + 95 + 15 = 418 with the
    // layout above.
    SetWidth(BitBtn4->Left() + BitBtn4->Width() + 15);
    LoadFavouritesList();
  };
}

void TFavForm::LoadFavouritesList() {
  ListView1->Clear();
  FavoritesFile file(FavoritesFilePath(program.Folder()));
  FavoriteList favorites = file.Load();
  for (const FavoriteEntry& entry :
       FavoriteEntries(favorites, program.Folders().pluginsFolder, program.Language().Name()))
    ListView1->AddItem(entry.exists ? entry.caption : std::string(kFileNotFoundCaption), {entry.line});
}

void TFavForm::SaveFavouritesList() {
  std::vector<std::string> lines;
  // Column 1 holds each entry's original line, so the file is rewritten in the list's current
  // order.
  for (int i = 0; i < ListView1->Count(); ++i) lines.push_back(ListView1->ItemText(i, 1));
  FavoritesFile(FavoritesFilePath(program.Folder())).Save(lines);
  ReloadPluginsTree(program);
  LoadFavorites(program);
  Close();
}

void TFavForm::DeleteSelected() { ListView1->DeleteItem(ListView1->ItemIndex()); }

}  // namespace tweakmanager
