// The entry dialogs of the clean manager's option lists (file masks, folder and file exceptions,
// registry exclusions): a pattern and its description that add a row to a list or rewrite its
// selected row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/listview.h"

namespace cleanmanager {

// An entry dialog as a page drives it (the main window's dialogs give these parts).
struct EntryDialogParts {
  ui::Form* form = nullptr;
  ui::Edit *Edit1 = nullptr, *Edit2 = nullptr;
  ui::Button *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
};
template <class Dialog>
EntryDialogParts PartsOf(Dialog& dialog) {
  return {&dialog, dialog.Edit1, dialog.Edit2, dialog.Button1, dialog.Button2, dialog.Button3};
}

// Applies an entry dialog's fields to its list: mode 0 appends a checked, selected row; any other
// rewrites the selected row, keeping its check. The list gets the focus and shows the row.
void ApplyEntry(ui::ListView& target, intptr_t mode, const std::string& pattern, const std::string& description);

enum class EntryChooser { kNone, kFolder, kFile };
// The text of a message of the program's table.
using MessageText = std::function<std::string(int number)>;
// Ok applies the fields to the target list, runs applied when given, and closes (or says why the list
// cannot take them); Cancel closes; ".." chooses a folder or a file.
void WireEntryDialog(const EntryDialogParts& dialog, ui::ListView* target, EntryChooser chooser,
                     const MessageText& message, std::function<void()> applied = {});
// Fills the fields, sets the mode (the form's tag) and shows the dialog modally.
void OpenEntryDialog(const EntryDialogParts& dialog, intptr_t mode, const std::string& pattern,
                     const std::string& description);

// The entry dialog of a page's list: one that exists, or one made when it is first opened. It is wired
// to its list once it exists.
class EntryDialog {
 public:
  EntryDialog() = default;
  EntryDialog(EntryDialogParts parts) : parts_(parts) {}
  explicit EntryDialog(std::function<EntryDialogParts()> make) : make_(std::move(make)) {}

  // The list the dialog's Ok writes to, what its ".." chooses, the texts it shows, and what runs once its Ok
  // wrote to the list.
  void Wire(ui::ListView* target, EntryChooser chooser, MessageText message, std::function<void()> applied = {});
  void Open(intptr_t mode, const std::string& pattern, const std::string& description);

 private:
  const EntryDialogParts& Parts();

  EntryDialogParts parts_;
  std::function<EntryDialogParts()> make_;
  ui::ListView* target_ = nullptr;
  EntryChooser chooser_ = EntryChooser::kNone;
  MessageText message_;
  std::function<void()> applied_;
};

}  // namespace cleanmanager
