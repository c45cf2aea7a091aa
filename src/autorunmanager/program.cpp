/*
 * Sets up, runs and tears down the program object. The constructor connects the message tables,
 * the two form slots and the default folder loader. RunAutorunManager then calls the start-up
 * steps in order. ReadSystemAndOpenFiles has to run before ReadAndShowSettings, because that step
 * reads settingsFile, which ReadSystemAndOpenFiles creates. CloseFilesAndRegistry releases those
 * objects again. MainWindow and PropertiesDialog reach the forms through whichever program is
 * installed.
 */
#include "autorunmanager/program.h"

#include "autorunmanager/mainform.h"
#include "autorunmanager/properties_form.h"
#include "autorunmanager/texts.h"
#include "maindll/maindll.h"
#include "shared/running_copy.h"
#include "ui/application.h"

namespace autorun {

AutorunManager::AutorunManager()
    : ProgramBase(kApplicationTitle, kLanguagePrefix, kDefaultMessages, AddedMessages()), Form1(*this), Form2(*this) {
  AskMainDll();
  // This is the default loader; a test can assign another one before start-up.
  loadFolders = [](sys::Registry& registry) { return LoadFolderList(registry); };
}

AutorunManager::~AutorunManager() { DestroyForms(); }

void AutorunManager::ApplyTexts(ui::Form& form, const shared::LanguageApplier& texts) {
  // Both casts are tried, and each form matches at most one of them.
  if (auto* main = dynamic_cast<TForm1*>(&form)) ApplyMainTexts(*main, texts);
  if (auto* dialog = dynamic_cast<TForm2*>(&form)) ApplyPropertiesTexts(*dialog, texts);
}

TForm1& MainWindow() {
  AutorunManager& p = Program();
  // This prefers mainForm, so code running while the main window is still being constructed gets
  // that window and does not ask the slot to make it again.
  return p.mainForm ? *p.mainForm : p.Form1.Get();
}

TForm2& PropertiesDialog() { return Program().Form2.Get(); }

void ReadSystemAndOpenFiles() {
  AutorunManager& p = Program();
  // main.dll gives the short code ("XP"); the pages compare the system's name ("Windows XP").
  shared::SystemOs os = p.queryOs();
  p.osName = "Windows " + os.code;
  p.isNtFamily = os.isNt;
  p.registry = std::make_unique<sys::Registry>();
  // This goes through loadFolders, so a replaced loader decides the folders that win.ini and
  // system.ini are built from below.
  p.folders = p.loadFolders(*p.registry);
  p.settingsFile = std::make_unique<sys::IniFile>(p.Folder() + kSettingsFileName);
  p.winIni = std::make_unique<sys::IniFile>(p.folders[kWindowsFolder] + "win.ini");
  p.systemIni = std::make_unique<sys::IniFile>(p.folders[kWindowsFolder] + "system.ini");
}

void LoadMessages() {
  AutorunManager& p = Program();
  p.languageName = p.queryLanguage();
  p.LoadLanguage(p.languageName);
}

void ReadAndShowSettings() {
  AutorunManager& p = Program();
  // Each file parsed once.
  p.settings = ReadAutorunSettings(sys::IniReader(p.settingsFile->FileName()),
                                   sys::IniReader(p.Folder() + kSuiteSettingsFileName));
  MainWindow().ShowSettings(p.settings);
}

bool SaveSettings() {
  AutorunManager& p = Program();
  // With no settings file, before start-up or after the close, nothing is written and the result
  // is success.
  if (!p.settingsFile) return true;
  MainWindow().StoreSettings(p.settings);
  return WriteAutorunSettings(*p.settingsFile, p.settings, p.languageName);
}

void CloseFilesAndRegistry() {
  AutorunManager& p = Program();
  // Marking the lists as loading makes handlers such as ListView1Change return early, so they do
  // not use the registry object released below.
  p.listsLoading = true;
  p.settingsFile.reset();
  p.systemIni.reset();
  p.winIni.reset();
  p.registry.reset();
}

int RunAutorunManager() {
  AutorunManager program;
  ProgramScope scope(program);
  mutex();
  ui::Application& app = ui::App();
  app.SetTitle(kApplicationTitle);
  shared::ActivateRunningCopy(kApplicationTitle, app.Handle());
  ReadSystemAndOpenFiles();
  LoadMessages();
  // The properties dialog is made when first opened.
  program.Form1.Get();
  program.ApplyLanguage();
  ReadAndShowSettings();
  app.SetHintHidePause(-1);
  app.Run();
  app.EndProcess(0);
}

}  // namespace autorun
