#include "tweakmanager/plugin_window/picture_menu.h"

#include <windows.h>

#include "sys/files.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/commands.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/viewform.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

ui::Image* PopupPicture() {
  Tmainform* main = Forms().mainform.IfCreated();
  return main ? dynamic_cast<ui::Image*>(main->ImageMenu->PopupComponent()) : nullptr;
}

std::optional<PictureFiles> Files(const ui::Image& picture) {
  PluginFile* plugin = CurrentPlugin();
  if (!plugin) return std::nullopt;
  PictureFiles files;
  files.file = ResolvePluginPath(plugin->PicturePath(picture.Name()), Program().Places());
  if (files.file.empty()) return std::nullopt;
  files.backup = Program().Folders().undoFolder + "\\" + sys::ExtractFileName(files.file);
  return files;
}

[[nodiscard]] bool Copy(const std::string& from, const std::string& to) {
  return CopyFileW(sys::Widen(from).c_str(), sys::Widen(to).c_str(), FALSE) != 0;
}

// The file copied to its backup; a file not there yet needs none. Tells the user when the copy failed.
[[nodiscard]] bool BackUp(const PictureFiles& files) {
  if (!sys::FileExists(files.file)) return true;
  if (Copy(files.file, files.backup)) return true;
  ReportFailure(76, "\r\n" + files.backup + "\r\n" + sys::ErrorText(GetLastError()));
  return false;
}

}  // namespace

void Change1Click() {
  if (ui::Image* picture = PopupPicture()) ChangePicture(*picture);
}

void ChangePicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files) return;
  ui::FileDialogOptions options;
  options.filter = Message(86);
  options.fileMustExist = true;
  if (!ui::CurrentDialogs().OpenFile(options)) return;
  if (!BackUp(*files)) return;
  if (!Copy(options.fileName, files->file)) {
    ReportFailure(77, "\r\n" + files->file + "\r\n" + sys::ErrorText(GetLastError()));
    return;
  }
  picture.LoadFromFile(files->file);
}

void Clear1Click() {
  if (ui::Image* picture = PopupPicture()) ClearPicture(*picture);
}

void ClearPicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files || !BackUp(*files)) return;
  picture.Clear();
  if (sys::FileExists(files->file) && !sys::DeleteFile(files->file))
    ReportFailure(77, "\r\n" + files->file + "\r\n" + sys::ErrorText(GetLastError()));
}

void Restore1Click() {
  if (ui::Image* picture = PopupPicture()) RestorePicture(*picture);
}

void RestorePicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files || !sys::FileExists(files->backup)) return;
  if (Copy(files->backup, files->file)) picture.LoadFromFile(files->file);
}

void View2Click() {
  if (ui::Image* picture = PopupPicture()) ViewPicture(*picture);
}

void ViewPicture(ui::Image& picture) {
  std::optional<PictureFiles> files = Files(picture);
  if (!files) return;
  Forms().ViewForm->ViewPicture(files->file);
}

void WirePictureMenu(Tmainform& form) {
  form.Change1->OnClick = Change1Click;
  form.View2->OnClick = View2Click;
  form.Clear1->OnClick = Clear1Click;
  form.Restore1->OnClick = Restore1Click;
}

}  // namespace tweakmanager
