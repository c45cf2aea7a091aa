#include "tweakmanager/windows/favform.h"

#include "tweakmanager/windows/commands.h"
#include "tweakmanager/model/favorites.h"
#include "tweakmanager/program.h"

namespace tweakmanager {

TFavForm::TFavForm(ui::Component* owner) : ui::Form(owner, "FavForm") {
  SetCaption(kDesignCaption);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(420, 300);
  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetAlign(ui::Align::Bottom);
  Panel1->SetHeight(36);
  Panel1->SetBevelOuter(ui::Bevel::None);
  auto button = [this](const char* name, const char* caption, int left) {
    auto* b = new ui::Button(this, Panel1, name);
    b->SetCaption(caption);
    b->SetBounds(left, 6, 95, 25);
    return b;
  };
  BitBtn7 = button("BitBtn7", "Save", 8);
  BitBtn6 = button("BitBtn6", "Clear all", 108);
  BitBtn5 = button("BitBtn5", "Delete", 208);
  BitBtn4 = button("BitBtn4", "Cancel", 308);
  ListView1 = new ui::ListView(this, this, "ListView1");
  ListView1->SetAlign(ui::Align::Client);
  ListView1->AddColumn("Name", 220);
  ListView1->AddColumn("File", 170);
  ListView1->SetDragMove(true);

  BitBtn7->OnClick = [this] { SaveFavouritesList(); };
  BitBtn6->OnClick = [this] { ListView1->Clear(); };
  BitBtn5->OnClick = [this] { DeleteSelected(); };
  BitBtn4->OnClick = [this] { Close(); };
  ListView1->OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_DELETE) {
      DeleteSelected();
      key = 0;
    }
  };
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN) {
      key = 0;
      SaveFavouritesList();
    } else if (key == VK_ESCAPE) {
      key = 0;
      Close();
    }
  };
  OnShow = [this] {
    SetWidth(BitBtn4->Left() + BitBtn4->Width() + 15);
    LoadFavouritesList();
  };
}

void TFavForm::LoadFavouritesList() {
  ListView1->Clear();
  FavoritesFile file(FavoritesFilePath(Program().Folder()));
  FavoriteList favorites = file.Load();
  for (const FavoriteEntry& entry :
       FavoriteEntries(favorites, Program().Folders().pluginsFolder, CurrentLanguage().Name()))
    ListView1->AddItem(entry.exists ? entry.caption : std::string(kFileNotFoundCaption), {entry.line});
}

void TFavForm::SaveFavouritesList() {
  std::vector<std::string> lines;
  for (int i = 0; i < ListView1->Count(); ++i) lines.push_back(ListView1->ItemText(i, 1));
  FavoritesFile(FavoritesFilePath(Program().Folder())).Save(lines);
  ReloadPluginsTree();
  LoadFavorites();
  Close();
}

void TFavForm::DeleteSelected() { ListView1->DeleteItem(ListView1->ItemIndex()); }

}  // namespace tweakmanager
