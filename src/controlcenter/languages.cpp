// Texts from the language files, the two language lists and the skin choice.
#include <windows.h>

#include <algorithm>
#include <map>
#include <span>

#include "controlcenter/commands.h"
#include "controlcenter/mainform.h"
#include "controlcenter/program.h"
#include "controlcenter/settingsform.h"
#include "shared/language.h"
#include "shared/language_applier.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "ui/dialogs.h"

namespace controlcenter {
namespace {

constexpr const char* kMain = "main";
constexpr const char* kDefaultSkin = "ampix.skn";

constexpr shared::CaptionKey kGroupKeys[] = {{1, "Action1"}, {2, "Action2"}, {3, "Action3"},
                                             {4, "Action4"}, {5, "Action5"}, {6, "Action6"},
                                             {7, "Action7"}, {8, "Action8"}, {9, "bsSkinGroupBox2"}};
constexpr shared::CaptionKey kMenuKeys[] = {{10, "File1"},     {11, "exit1"},     {12, "View1"},
                                            {13, "UseSkins1"}, {14, "Loadskin1"}, {15, "Utils1"}};
constexpr shared::CaptionKey kMoreKeys[] = {
    {17, "Options1"},        {18, "Settins1"},       {19, "N1"},   {21, "About1"}, {22, "bsSkinStdLabel1"},
    {23, "bsSkinStdLabel2"}, {27, "Downloadskins1"}, {33, "Show1"}};
// The descriptions in the groups hidden at start.
constexpr shared::CaptionKey kLaterGroupKeys[] = {
    {24, "bsSkinStdLabel3"}, {25, "bsSkinStdLabel4"}, {26, "bsSkinStdLabel5"}};
constexpr shared::CaptionKey kDialogKeys[] = {{28, "bsSkinTabSheet1"},      {29, "bsSkinTabSheet2"},
                                              {30, "bsSkinCheckRadioBox1"}, {31, "bsSkinCheckRadioBox2"},
                                              {32, "bsSkinButton1"},        {36, "bsSkinCheckRadioBox3"}};

using Copy = shared::LanguageApplier;

// The texts of the keys the file has, for windows and groups made later: a key the language lacks keeps
// the text of the language before.
void KeepTexts(const sys::IniSource& file, std::span<const shared::CaptionKey> keys) {
  std::map<int, std::string>& texts = Program().laterTexts;
  for (const shared::CaptionKey& key : keys)
    if (file.ValueExists(kMain, std::to_string(key.key)))
      texts[key.key] = shared::ReadCaption(file, kMain, key.key, "");
}

// The kept texts of the keys in the components of root that have been made.
void ShowKeptTexts(const ui::Component& root, std::span<const shared::CaptionKey> keys) {
  const std::map<int, std::string>& texts = Program().laterTexts;
  for (const shared::CaptionKey& key : keys)
    if (auto text = texts.find(key.key); text != texts.end())
      if (ui::Component* component = root.FindComponent(key.name)) component->SetCaption(text->second);
}

// Fills a list with the names and selects the current language (the first entry when it is not
// there); an empty list is disabled. Set by code: no change event fires.
void FillList(ui::ComboBox& list, const std::vector<std::string>& names, const std::string& current) {
  list.SetItems(names);
  list.SetEnabled(!names.empty());
  if (names.empty()) return;
  int selected = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == current) {
      selected = static_cast<int>(i);
      break;
    }
  list.SetItemIndex(selected);
}

}  // namespace

void ApplyLanguage() {
  ControlCenter& p = Program();
  TForm1& form = MainWindow();
  p.LoadLanguage(p.languageName);
  shared::LanguageApplier texts(p.Language().File());
  texts.Caption(kMain, 0, &form);
  texts.Captions(kMain, form, kGroupKeys);
  Copy::Copy(form.bsSkinGroupBox1, form.Action1);
  texts.Captions(kMain, form, kMenuKeys);
  Copy::Copy(form.UtilsGroup1, form.Action1);
  Copy::Copy(form.UtilsGroup2, form.Action2);
  Copy::Copy(form.UtilsGroup3, form.Action3);
  texts.Captions(kMain, form, kMoreKeys);
  KeepTexts(texts.File(), kLaterGroupKeys);
  Copy::Copy(form.About2, form.About1);
  Copy::Copy(form.TrayGroup1, form.UtilsGroup1);
  Copy::Copy(form.TrayGroup2, form.UtilsGroup2);
  Copy::Copy(form.TrayGroup3, form.UtilsGroup3);
  texts.Caption(kMain, 34, form.Restore1);
  Copy::Copy(form.Exit2, form.exit1);
  texts.Caption(kMain, 35, form.Help1);
  texts.Caption(kMain, 38, form.Systemtools1);
  Copy::Copy(form.Systemtools2, form.Systemtools1);
  Copy::Copy(form.Action9, form.Systemtools1);
  ApplyLaterGroupTexts(form);
  // Texts beyond the designed keys: the version label and the skin-file dialog.
  texts.Caption(kMain, 39, form.bsSkinStdLabel6);
  form.OpenDialog1.title = shared::ReadCaption(texts.File(), kMain, 40, form.OpenDialog1.title);
  form.OpenDialog1.filter = shared::ReadCaption(texts.File(), kMain, 41, form.OpenDialog1.filter);
  LoadTools();
}

void ApplyLaterGroupTexts(TForm1& form) {
  Copy::Copy(form.bsSkinGroupBox3, form.Action2);
  Copy::Copy(form.bsSkinGroupBox4, form.Action3);
  Copy::Copy(form.bsSkinGroupBox5, form.Systemtools1);
  ShowKeptTexts(form, kLaterGroupKeys);
}

void BuildLanguageList() {
  ControlCenter& p = Program();
  TForm1& form = MainWindow();
  std::string folder = sys::ExcludeTrailingBackslash(p.LanguageFolder());
  shared::LanguageList files = shared::ScanLanguageList(folder, kLanguagePrefix);
  // The flags are made again with the list, so that entry i always shows its own flag.
  form.FlagImages->Clear();
  std::vector<std::string>& names = p.languageNames;
  names.clear();
  for (const std::string& path : files.paths) {
    std::string name = sys::IniReader(path).ReadString("langname", "name", "");
    names.push_back(name);
    if (form.FlagImages->AddIconFile(shared::FlagIconPath(p.Folder(), name)) < 0) form.FlagImages->AddBlank();
  }
  if (std::find(names.begin(), names.end(), "english") == names.end()) {
    names.push_back("english");
    form.FlagImages->AddBlank();
  }
  FillList(*form.bsSkinComboBox1, names, p.languageName);
  KeepTexts(p.Language().File(), kDialogKeys);
  if (TForm3* dialog = p.Form3.IfCreated()) ShowLanguages(*dialog);
}

void ShowLanguages(TForm3& dialog) {
  ControlCenter& p = Program();
  FillList(*dialog.bsSkinComboBox1, p.languageNames, p.languageName);
  dialog.SetCaption(MainWindow().Settins1->Caption());
  ShowKeptTexts(dialog, kDialogKeys);
}

void LanguageComboChange() {
  ControlCenter& p = Program();
  TForm1& form = MainWindow();
  p.languageName = form.bsSkinComboBox1->Enabled() ? form.bsSkinComboBox1->Caption() : "english";
  ApplyLanguage();
  BuildLanguageList();
  // The control center tells no failure; SaveSettings writes the language again at close.
  if (p.settingsFile) (void)p.settingsFile->WriteString(kMain, "language", p.languageName);
}

void UseSkins1Click() {
  ControlCenter& p = Program();
  TForm1& form = MainWindow();
  bool on = form.UseSkins1->Checked();
  p.settings.useSkins = on;
  form.Loadskin1->SetEnabled(on);
  if (!on) {
    form.bsSkinData1->Clear();
    return;
  }
  std::string skin = p.settingsFile ? p.settingsFile->ReadString(kMain, "skin", kDefaultSkin) : kDefaultSkin;
  if (skin.empty()) skin = kDefaultSkin;
  std::string path = p.SkinsFolder() + skin;
  if (sys::FileExists(path)) form.bsSkinData1->LoadFromFile(path);
}

void Loadskin1Click() {
  ControlCenter& p = Program();
  TForm1& form = MainWindow();
  ui::FileDialogOptions options = form.OpenDialog1;
  options.initialDir = sys::ExcludeTrailingBackslash(p.SkinsFolder());
  options.fileName.clear();
  if (!ui::CurrentDialogs().OpenFile(options)) return;
  if (!form.bsSkinData1->LoadFromFile(options.fileName)) return;
  // The control center tells no failure: the skin is shown for this run, the next start takes the file's.
  if (p.settingsFile) (void)p.settingsFile->WriteString(kMain, "skin", sys::ExtractFileName(options.fileName));
}

void Downloadskins1Click() { sys::CurrentLauncher().ShellExecute("open", kSkinDownloadPage, "", "", SW_HIDE); }

}  // namespace controlcenter
