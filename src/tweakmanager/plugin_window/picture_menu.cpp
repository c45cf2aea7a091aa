// The pop-up menu of the plug-in pane's picture objects: "Change", "View", "Clear", "Restore".
#include <windows.h>

#include "sys/files.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/plugin_window/plugin_pane.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// The destination is overwritten when it exists, because the third argument is FALSE. On failure,
// GetLastError holds the reason that the callers report.
[[nodiscard]] bool Copy(const std::string& from, const std::string& to) {
  return CopyFileW(sys::Widen(from).c_str(), sys::Widen(to).c_str(), FALSE) != 0;
}

}  // namespace

// Null when the menu was opened on something that is not an image, so each click handler then does
// nothing.
ui::Image* PluginPane::PopupPicture() const { return dynamic_cast<ui::Image*>(parts_.ImageMenu->PopupComponent()); }

// Gives nothing without a current plug-in or when the picture path resolves to empty. The backup
// is the undo folder plus the file name alone, so pictures with the same file name in different
// folders share one backup.
std::optional<PictureFiles> PluginPane::Files(const ui::Image& picture) const {
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return std::nullopt;
  PictureFiles files;
  files.file = ResolvePluginPath(plugin->PicturePath(picture.Name()), host_.Places());
  if (files.file.empty()) return std::nullopt;
  files.backup = host_.UndoFolder() + "\\" + sys::ExtractFileName(files.file);
  return files;
}

// The file copied to its backup; a file not there yet needs none. Tells the user when the copy failed.
bool PluginPane::BackUp(const PictureFiles& files) {
  if (!sys::FileExists(files.file)) return true;
  // A failed backup reports message 76, and the callers stop before touching the file.
  if (Copy(files.file, files.backup)) return true;
  host_.ReportFailure(76, "\r\n" + files.backup + "\r\n" + sys::ErrorText(GetLastError()));
  return false;
}

void PluginPane::Change1Click() {
  if (ui::Image* picture = PopupPicture()) ChangePicture(*picture);
}

void PluginPane::ChangePicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files) return;
  ui::FileDialogOptions options;
  options.filter = Message(86);
  options.fileMustExist = true;
  if (!ui::CurrentDialogs().OpenFile(options)) return;
  // The backup is taken only after a file was chosen; a cancelled dialog leaves everything
  // untouched.
  if (!BackUp(*files)) return;
  if (!Copy(options.fileName, files->file)) {
    host_.ReportFailure(77, "\r\n" + files->file + "\r\n" + sys::ErrorText(GetLastError()));
    return;
  }
  // The control is reloaded from the overwritten file, not from the chosen one.
  picture.LoadFromFile(files->file);
}

void PluginPane::Clear1Click() {
  if (ui::Image* picture = PopupPicture()) ClearPicture(*picture);
}

void PluginPane::ClearPicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files || !BackUp(*files)) return;
  // The picture is cleared before the delete, so it stays empty even when deleting then fails with
  // message 77.
  picture.Clear();
  if (sys::FileExists(files->file) && !sys::DeleteFile(files->file))
    host_.ReportFailure(77, "\r\n" + files->file + "\r\n" + sys::ErrorText(GetLastError()));
}

void PluginPane::Restore1Click() {
  if (ui::Image* picture = PopupPicture()) RestorePicture(*picture);
}

void PluginPane::RestorePicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  // Without a backup there is nothing to restore, and nothing is reported.
  if (!files || !sys::FileExists(files->backup)) return;
  if (!Copy(files->backup, files->file)) {
    host_.ReportFailure(77, "\r\n" + files->file + "\r\n" + sys::ErrorText(GetLastError()));
    return;
  }
  picture.LoadFromFile(files->file);
}

void PluginPane::View2Click() {
  if (ui::Image* picture = PopupPicture()) ViewPicture(*picture);
}

void PluginPane::ViewPicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files) return;
  host_.ViewPicture(files->file);
}

}  // namespace tweakmanager
