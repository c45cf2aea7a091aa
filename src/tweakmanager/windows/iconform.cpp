/*
 * Icon picker dialog. The linked drive, directory and file lists browse for a source file under
 * the chosen filter's mask. Clicking a file loads its icons into the icon list and shows the path
 * and count. Ok stores the choice in ChosenIcon as either the .ico path or "path,index" and ends
 * with ModalResult Ok. "Save as" writes the selected icon to an .ico or .bmp file. The dialog
 * starts on the program's own executable.
 */
#include "tweakmanager/windows/iconform.h"

#include <shellapi.h>

#include "sys/files.h"
#include "sys/text.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/report.h"
#include "ui/dialogs.h"
#include "ui/icon_file.h"
#include "ui/icon_save.h"

namespace tweakmanager {
namespace {

struct Filter {
  const char* caption;
  const char* mask;
};
// The filter combo's item indexes map straight into this array, so the captions and masks must
// stay in this order.
constexpr Filter kFilters[] = {{"All Icons files (*.ico.,*.exe,*.dll,*.icl)", "*.ico;*.exe;*.dll;*.icl"},
                               {"Icons (*.ico)", "*.ico"},
                               {"Exe Files (*.exe)", "*.exe"},
                               {"Dll Files (*.dll) ", "*.dll"},
                               {"ICL Files (*.icl) ", "*.icl"},
                               {"All files (*.*)", "*.*"}};

// The name with the extension, unless it ends in it already.
std::string WithExtension(const std::string& name, const std::string& extension) {
  // For example "icon3" with ".ico" gives "icon3.ico", while "a.ico" is returned unchanged.
  return sys::EndsText(extension, name) ? name : name + extension;
}

}  // namespace

TForm3::TForm3(ui::Component* owner, TweakManager& tweakManager) : ui::Form(owner, "Form3"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  SetClientSize(500, 330);
  DriveComboBox1 = new ui::DriveComboBox(this, this, "DriveComboBox1");
  DriveComboBox1->SetBounds(8, 8, 190, 21);
  DirectoryListBox1 = new ui::DirectoryListBox(this, this, "DirectoryListBox1");
  DirectoryListBox1->SetBounds(8, 36, 190, 120);
  FileListBox1 = new ui::FileListBox(this, this, "FileListBox1");
  FileListBox1->SetBounds(8, 162, 190, 130);
  FileListBox1->SetMask(kFilters[0].mask);
  FilterComboBox1 = new ui::ComboBox(this, this, "FilterComboBox1");
  FilterComboBox1->SetBounds(8, 300, 190, 21);
  std::vector<std::string> filters;
  for (const Filter& f : kFilters) filters.push_back(f.caption);
  FilterComboBox1->SetItems(filters);
  FilterComboBox1->SetItemIndex(0);
  // ItemIndex is -1 when nothing is selected, and then the mask is left as it was.
  FilterComboBox1->OnChange = [this] {
    int index = FilterComboBox1->ItemIndex();
    if (index >= 0) FileListBox1->SetMask(kFilters[index].mask);
  };
  ui::LinkFileLists(*DriveComboBox1, *DirectoryListBox1, *FileListBox1);
  FileListBox1->OnClick = [this] { FileChosen(); };

  Label5 = new ui::Label(this, this, "Label5");
  Label5->SetCaption("Путь:");
  Label5->SetLeft(208);
  Label5->SetTop(11);
  Edit1 = new ui::Edit(this, this, "Edit1");
  Edit1->SetBounds(246, 8, 246, 21);
  Edit1->SetReadOnly(true);
  ListBox1 = new ui::IconListBox(this, this, "ListBox1");
  ListBox1->SetBounds(208, 36, 3 * 36 + 24, 200);
  // Shows the selected icon's index, or 0 when nothing is selected, which is also the index Ok and
  // "Save as" fall back to.
  ListBox1->OnClick = [this] { Label2->SetCaption(std::to_string(std::max(ListBox1->ItemIndex(), 0))); };
  ListBox1->OnDblClick = [this] { SpeedButton1Click(); };
  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetCaption("Номер иконки:");
  Label1->SetLeft(350);
  Label1->SetTop(40);
  Label2 = new ui::Label(this, this, "Label2");
  Label2->SetCaption("0");
  Label2->SetLeft(350);
  Label2->SetTop(58);
  Label3 = new ui::Label(this, this, "Label3");
  Label3->SetCaption("Всего найдено иконок:");
  Label3->SetLeft(350);
  Label3->SetTop(84);
  Label4 = new ui::Label(this, this, "Label4");
  Label4->SetCaption("0");
  Label4->SetLeft(350);
  Label4->SetTop(102);
  SpeedButton1 = ui::Make<ui::Button>(
      this, this, {.name = "SpeedButton1", .caption = "Ok", .bounds = {350, 240, 142, 25}, .isDefault = true});
  SpeedButton2 = ui::Make<ui::Button>(
      this, this, {.name = "SpeedButton2", .caption = "Отмена", .bounds = {350, 270, 142, 25}, .isCancel = true});
  SpeedButton3 = ui::Make<ui::Button>(
      this, this, {.name = "SpeedButton3", .caption = "Сохранить как...", .bounds = {350, 300, 142, 25}});
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton2->OnClick = [this] { Close(); };
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  // ChosenIcon is emptied on every show, so closing without Ok leaves it empty. The last file is
  // reloaded.
  OnShow = [this] {
    ChosenIcon.clear();
    if (!file_.empty()) LoadIcons(file_);
  };

  // The program's own file to start with.
  std::string self = sys::ModuleFileName();
  DirectoryListBox1->SetDirectory(sys::ExtractFilePath(self));
  // file_ is set only when the file list could select the executable, so the first show then lists
  // its icons.
  if (FileListBox1->SetFileName(self)) file_ = self;
}

void TForm3::FileChosen() {
  std::string path = FileListBox1->FileName();
  if (path.empty()) return;
  // Failure 136 is reported with the path on a new line when the file yields no icons.
  if (LoadIcons(path) == 0) ReportFailure(program, 136, "\r\n" + path);
}

int TForm3::LoadIcons(const std::string& path) {
  // The path is recorded before loading, so Ok still builds a choice from a file that yielded no
  // icons.
  file_ = path;
  std::vector<HICON> icons;
  // An .ico file (extension compared ignoring case) yields at most one icon, loaded at 32×32.
  if (sys::SameText(sys::ExtractFileExt(path), ".ico")) {
    // Icon files are checked before the system's loader sees them.
    if (HICON icon = ui::LoadIconFile(path, 32, 32)) icons.push_back(icon);
  } else if (sys::FileExists(path)) {
    std::wstring file = sys::Widen(path);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The count comes first: a file that is no icon source answers every index with 1, not none.
    auto count = reinterpret_cast<UINT_PTR>(ExtractIconW(instance, file.c_str(), static_cast<UINT>(-1)));
    // The 10000 cap bounds the loop even if the reported count is huge.
    for (UINT i = 0; i < count && i < 10000; ++i) {
      HICON icon = ExtractIconW(instance, file.c_str(), i);
      // Stops at the first null or 1 result, keeping the icons found before it.
      if (!icon || icon == reinterpret_cast<HICON>(1)) break;
      icons.push_back(icon);
    }
  }
  int found = static_cast<int>(icons.size());
  ListBox1->SetIcons(std::move(icons));
  Edit1->SetText(path);
  Label4->SetCaption(std::to_string(found));
  Label2->SetCaption("0");
  return found;
}

void TForm3::SpeedButton1Click() {
  // With no file, the dialog closes without ModalResult Ok and ChosenIcon stays empty.
  if (file_.empty()) return Close();
  int index = std::max(ListBox1->ItemIndex(), 0);
  // Only the extension as written, ".ico", names an icon file.
  ChosenIcon = sys::ExtractFileExt(file_) == ".ico" ? file_ : file_ + "," + std::to_string(index);
  SetModalResult(ui::ModalResult::Ok);
  Close();
}

void TForm3::SpeedButton3Click() {
  int index = std::max(ListBox1->ItemIndex(), 0);
  HICON icon = ListBox1->Icon(index);
  // Without an icon at that index, no dialog opens.
  if (!icon) return;
  ui::FileDialogOptions options;
  options.title = "Сохранение иконки";
  options.filter = "Icon Files (*.ico)|*.ico|BitMap Files (*.bmp)|*.bmp";
  options.fileName = "icon" + std::to_string(index);
  options.overwritePrompt = true;
  if (!ui::CurrentDialogs().SaveFile(options)) return;
  // filterIndex 2 is the second filter pair, BitMap. Any other value saves an .ico, and the
  // matching extension is appended unless the name already ends in it.
  bool saved = options.filterIndex == 2 ? ui::SaveIconBitmap(icon, WithExtension(options.fileName, ".bmp"))
                                        : ui::SaveIconFile(icon, WithExtension(options.fileName, ".ico"));
  // Failure 137 is reported with the target name on a new line when writing fails.
  if (!saved) ReportFailure(program, 137, "\r\n" + options.fileName);
}

}  // namespace tweakmanager
