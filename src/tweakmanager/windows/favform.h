// The favourites editor: the favourites file's lines in order, to delete, clear and reorder.
#pragma once

#include "ui/button.h"
#include "ui/form.h"
#include "ui/listview.h"
#include "ui/panel.h"

namespace tweakmanager {

class TweakManager;

class TFavForm : public ui::Form {
 public:
  TFavForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Favorities editor";

  ui::ListView* ListView1;
  ui::Panel* Panel1;
  ui::Button *BitBtn7, *BitBtn6, *BitBtn5, *BitBtn4;

  void LoadFavouritesList();
  // Rewrites the favourites file from the rows, reloads the tree and the menu, closes.
  void SaveFavouritesList();
  void DeleteSelected();
};

}  // namespace tweakmanager
