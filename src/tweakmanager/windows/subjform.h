// The theme chooser of the plug-in editor: a copy of the main window's plug-in tree, whose selected
// node's path becomes a theme of the plug-in.
#pragma once

#include <string>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/treeview.h"

namespace tweakmanager {

class TweakManager;

class TSubjForm : public ui::Form {
 public:
  TSubjForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Select theme";

  ui::TreeView* TreeView1;
  ui::Button *BitBtn2, *Button1;

  // The backslash path of the selected node (the first node when none is); empty for an empty tree.
  std::string SelectedPath() const;
  void CopyMainTree();
  void BitBtn2Click();
};

}  // namespace tweakmanager
