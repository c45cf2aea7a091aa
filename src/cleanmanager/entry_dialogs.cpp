#include "cleanmanager/entry_dialogs.h"

#include <windows.h>

#include "cleanmanager/option_lists.h"
#include "ui/dialogs.h"

namespace cleanmanager {

void ApplyEntry(ui::ListView& target, intptr_t mode, const std::string& pattern, const std::string& description) {
  int row = -1;
  if (mode == 0) {
    row = target.AddItem(pattern, {description});
    target.SetChecked(row, true);
    target.SetItemIndex(row);
  } else {
    row = target.ItemIndex();
    if (row >= 0) {
      target.SetItemText(row, 0, pattern);
      target.SetItemText(row, 1, description);
      // A sorted list puts the rewritten row in its place.
    }
  }
  if (target.CanFocus()) target.SetFocus();
  row = target.ItemIndex();
  if (row >= 0) target.MakeVisible(row);
}

void WireEntryDialog(const EntryDialogParts& dialog, ui::ListView* target, EntryChooser chooser,
                     const MessageText& message, std::function<void()> applied) {
  if (!dialog.form) return;
  ui::Form* form = dialog.form;
  ui::Edit* pattern = dialog.Edit1;
  ui::Edit* description = dialog.Edit2;
  dialog.Button1->OnClick = [form, pattern, description, target, message, applied] {
    // A text the settings file would read back as another (or not at all) is not taken.
    std::optional<int> problem = UserRowKeyProblem(pattern->Text(), description->Text(), OptionRowsOf(*target),
                                                   form->Tag() == 0 ? -1 : target->ItemIndex());
    if (problem) {
      ui::CurrentDialogs().MessageDialog(message(*problem), "", MB_OK | MB_ICONWARNING);
      // The dialog stays with the texts, the refused field focused to be corrected: the description
      // when the pattern alone would be taken.
      bool descriptionRefused = !UserRowKeyProblem(pattern->Text(), "", {}, -1) && *problem != 117;
      form->KeepOpen(descriptionRefused ? *description : *pattern);
      return;
    }
    ApplyEntry(*target, form->Tag(), pattern->Text(), description->Text());
    if (applied) applied();
    form->SetModalResult(ui::ModalResult::Ok);
    form->Close();
  };
  dialog.Button2->OnClick = [form] { form->Close(); };
  if (!dialog.Button3) return;
  if (chooser == EntryChooser::kFolder) {
    dialog.Button3->OnClick = [pattern, message] {
      std::string folder = ui::CurrentDialogs().BrowseForFolder(message(45), 0x14, 0);
      if (!folder.empty()) pattern->SetText(folder);
    };
  } else if (chooser == EntryChooser::kFile) {
    dialog.Button3->OnClick = [pattern] {
      ui::FileDialogOptions choice;
      choice.showHidden = true;
      if (ui::CurrentDialogs().OpenFile(choice)) pattern->SetText(choice.fileName);
    };
  }
}

void EntryDialog::Wire(ui::ListView* target, EntryChooser chooser, MessageText message, std::function<void()> applied) {
  target_ = target;
  chooser_ = chooser;
  message_ = std::move(message);
  applied_ = std::move(applied);
  if (parts_.form && target_) WireEntryDialog(parts_, target_, chooser_, message_, applied_);
}

const EntryDialogParts& EntryDialog::Parts() {
  if (!parts_.form && make_) {
    parts_ = make_();
    if (target_) WireEntryDialog(parts_, target_, chooser_, message_, applied_);
  }
  return parts_;
}

void EntryDialog::Open(intptr_t mode, const std::string& pattern, const std::string& description) {
  OpenEntryDialog(Parts(), mode, pattern, description);
}

void OpenEntryDialog(const EntryDialogParts& dialog, intptr_t mode, const std::string& pattern,
                     const std::string& description) {
  if (!dialog.form) return;
  dialog.Edit1->SetText(pattern);
  dialog.Edit2->SetText(description);
  dialog.form->SetTag(mode);
  ui::CurrentDialogs().ShowModal(*dialog.form);
}

}  // namespace cleanmanager
