// Everything that asks the user or waits for a modal window goes through Dialogs: message boxes,
// the input box, file, colour, font and folder dialogs, and modal forms. The system one calls
// Win32; tests install a scripted one (tests/support/scripted_dialogs.h).
#pragma once

#include <windows.h>

#include <string>

#include "ui/graphics.h"

namespace ui {

class Form;
enum class ModalResult;

struct FileDialogOptions {
  std::string title;
  std::string filter;      // "Text files|*.txt|All|*.*"
  int filterIndex = 1;     // 1-based; the chosen filter on return
  std::string defaultExt;  // without the dot
  std::string fileName;    // proposed; the chosen file on return
  std::string initialDir;
  bool overwritePrompt = false;
  bool fileMustExist = false;
  bool showHidden = false;  // hidden and system files listed too
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // flags are MB_*; returns IDOK, IDCANCEL, IDYES, IDNO, ... An empty caption is the application title.
  virtual int MessageDialog(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // True with the entered value on OK; value unchanged on cancel.
  virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
  virtual bool OpenFile(FileDialogOptions& options) = 0;
  virtual bool SaveFile(FileDialogOptions& options) = 0;
  virtual bool ColorDialog(Color& color) = 0;
  // Sizes limited to minSize..maxSize points when both are above 0.
  virtual bool FontDialog(Font& font, int minSize, int maxSize) = 0;
  // The shell's folder dialog (BIF_* flags, root a shell special-folder number, 0 the desktop);
  // the chosen folder's path, empty when cancelled.
  virtual std::string BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) = 0;
  virtual ModalResult ShowModal(Form& form) = 0;
};

class SystemDialogs : public Dialogs {
 public:
  int MessageDialog(const std::string& text, const std::string& caption, unsigned flags) override;
  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
  bool OpenFile(FileDialogOptions& options) override;
  bool SaveFile(FileDialogOptions& options) override;
  bool ColorDialog(Color& color) override;
  bool FontDialog(Font& font, int minSize, int maxSize) override;
  std::string BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) override;
  ModalResult ShowModal(Form& form) override;
};

// The dialogs the programs use; the system ones unless a test installs others.
Dialogs& CurrentDialogs();
// Installs dialogs (nullptr restores the system ones); returns the previous ones.
Dialogs* SetDialogs(Dialogs* dialogs);

// The window that owns the dialogs asked now: a DialogOwnerScope's while one lives, else the thread's
// active window; nullptr: none (the application window takes them).
HWND ChosenDialogOwner();
// The dialogs asked while it lives are owned by that window rather than by the active one.
class DialogOwnerScope {
 public:
  explicit DialogOwnerScope(HWND owner);
  ~DialogOwnerScope();
  DialogOwnerScope(const DialogOwnerScope&) = delete;
  DialogOwnerScope& operator=(const DialogOwnerScope&) = delete;

 private:
  HWND previous_;
};

// Questions and notices over CurrentDialogs().
bool AskYesNo(const std::string& text, const std::string& caption = {});
bool AskOkCancel(const std::string& text, const std::string& caption = {});
void ShowMessage(const std::string& text, const std::string& caption = {});
// The entered text, or defaultValue when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);

// "Text|*.txt|All|*.*" as the common dialogs take it: pairs separated and ended by NUL characters.
std::wstring FilterToDialogFormat(const std::string& filter);

}  // namespace ui
