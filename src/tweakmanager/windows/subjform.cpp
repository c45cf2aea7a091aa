/*
 * Lets the plug-in editor pick a theme from a copy of the main window's plug-in tree. Each showing
 * rebuilds the copy from the main tree. Choosing a node joins its ancestors' texts with
 * backslashes and passes that path to the edit form's AddTheme.
 */
#include "tweakmanager/windows/subjform.h"

#include "tweakmanager/program.h"
#include "tweakmanager/windows/editform.h"
#include "tweakmanager/windows/mainform.h"

namespace tweakmanager {
namespace {

// Copies source and every sibling after it, each with its whole subtree, under parent; a null
// source copies nothing, which ends the recursion at the leaves.
void CopyItems(const ui::TreeView& from, ui::TreeItem source, ui::TreeView& to, ui::TreeItem parent) {
  for (ui::TreeItem item = source; item; item = from.Next(item)) {
    ui::TreeItem copy = to.Add(parent, from.ItemText(item), from.ItemImage(item), from.ItemSelectedImage(item));
    CopyItems(from, from.FirstChild(item), to, copy);
  }
}

}  // namespace

TSubjForm::TSubjForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "SubjForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::SizeToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(300, 380);
  TreeView1 = new ui::TreeView(this, this, "TreeView1");
  TreeView1->SetBounds(8, 8, 284, 330);
  BitBtn2 = new ui::Button(this, this, "BitBtn2");
  BitBtn2->SetCaption("Select");
  BitBtn2->SetBounds(128, 346, 80, 25);
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  Button1 = new ui::Button(this, this, "Button1");
  Button1->SetCaption("Cancel");
  Button1->SetBounds(212, 346, 80, 25);
  Button1->OnClick = [this] { Close(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN) {
      key = 0;
      BitBtn2Click();
    } else if (key == VK_ESCAPE) {
      key = 0;
      Close();
    }
  };
  OnShow = [this] { CopyMainTree(); };
}

void TSubjForm::CopyMainTree() {
  TreeView1->Clear();
  // Without a created main window the tree stays empty, and Select then adds nothing.
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  // The copied nodes keep the main tree's image indices, so they need the same image list.
  TreeView1->SetImages(main->ImageList1);
  CopyItems(*main->PluginsTree, main->PluginsTree->First(), *TreeView1, nullptr);
}

std::string TSubjForm::SelectedPath() const {
  // As the tree's path: the first node when none is selected.
  ui::TreeItem item = TreeView1->Selected();
  if (!item) item = TreeView1->First();
  if (!item) return {};
  std::string path = TreeView1->ItemText(item);
  // Walks up to the root, prepending each ancestor: a node "B" under "A" gives "A\B".
  for (item = TreeView1->ParentItem(item); item; item = TreeView1->ParentItem(item))
    path = TreeView1->ItemText(item) + "\\" + path;
  return path;
}

void TSubjForm::BitBtn2Click() {
  std::string path = SelectedPath();
  if (!path.empty()) program.forms.EditForm->AddTheme(path);
  // The modal result is Ok even when the tree was empty and nothing was added.
  SetModalResult(ui::ModalResult::Ok);
  Close();
}

}  // namespace tweakmanager
