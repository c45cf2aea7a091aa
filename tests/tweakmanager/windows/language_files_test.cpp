// The shipped language files of the tweak manager: every key, message, theme and tip it reads is there,
// and with a file in place (and the shipped plug-ins) every text of its windows comes from it and fits,
// except in the plug-in and parameter editors, which keep their built-in texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <memory>

#include "support/language_check.h"
#include "support/registry_key.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/text.h"
#include "tweakmanager/model/messages.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"
#include "ui/edit.h"

namespace fs = std::filesystem;
using namespace tweakmanager;
using testing_support::TextPlace;
using testing_support::VisibleText;

namespace {

constexpr testing_support::SectionKeys kKeys[] = {
    {"MainMenu", "0-39 41-50 56-63 67-71"},
    {"ImageMenu", "0-3"},
    {"FavoritiesForm", "0-6"},
    {"ToolBarForm", "0-5"},
    {"LogForm", "0"},
    {"Popupmenu3", "0-4"},
    {"Popupmenu4", "0-1"},
    {"addthemeform", "0-8"},
    {"IconForm", "0-6"},
    {"SearchForm", "0-4 6-18"},
    {"PassForm", "0-5"},
    {"StatisticForm", "0-15"},
    {"Settings Form", "1-7 11-19 23-58 60-69"},
    {"ToolEditForm", "0-8"},
    {"Theme Form", "0-5"},
    {"Tips Form", "0-6"},
    {"OSForm", "0-4"},
    {"ViewForm", "0"},
    {"Tips", "0-10"},
};

TEST(TweakLanguageFiles, HoldEveryKeyMessageThemeAndTip) {
  struct Descriptor {
    std::string_view language, displayName;
  };
  for (Descriptor d : {Descriptor{"english", "English"}, Descriptor{"german", "Deutsch"}}) {
    sys::IniReader file(testing_support::ShippedLanguageFile("telquara_", d.language));
    ASSERT_TRUE(file.Loaded()) << d.language;
    EXPECT_EQ(file.ReadString("main", "Displayname", ""), d.displayName);
    EXPECT_EQ(file.ReadString("main", "name", ""), d.language);
    EXPECT_EQ(testing_support::MissingKeys(file, kKeys), std::vector<std::string>()) << d.language;
    EXPECT_EQ(testing_support::MissingMessages(file, DefaultMessages().size(), AddedMessages()),
              std::vector<std::string>())
        << d.language;
    // Each theme that a shipped plug-in names in this language (its first part) is in the list.
    std::vector<std::string> themes;
    for (const std::string& key : file.ReadSection("themes")) themes.push_back(file.ReadString("themes", key, ""));
    for (const auto& entry : fs::directory_iterator(sys::Widen(testing_support::ShippedContent("Plugins")))) {
      if (entry.path().extension() != ".plg") continue;
      sys::IniReader plugin(sys::Narrow(entry.path().wstring()));
      std::string section = std::string(d.language) + "_subjects";
      EXPECT_FALSE(plugin.ReadSection(section).empty()) << sys::Narrow(entry.path().wstring()) << " " << section;
      for (const std::string& key : plugin.ReadSection(section)) {
        std::string path = plugin.ReadString(section, key, "");
        std::string first = path.substr(0, path.find('\\'));
        EXPECT_NE(std::find(themes.begin(), themes.end(), first), themes.end())
            << sys::Narrow(entry.path().wstring()) << ": " << path;
      }
    }
  }
}

// A tweak manager in a folder of its own with the shipped plug-ins and language file, its main window
// shown (which reads its settings, themes and tree) and every other window made.
class TweakLanguage {
 public:
  explicit TweakLanguage(std::string_view language) {
    fs::copy(sys::Widen(testing_support::ShippedContent("Plugins")), sys::Widen(folder_.Path() + "\\Plugins"));
    testing_support::CopyShippedLanguageFile(folder_.Path() + "\\", "telquara_", language);
    folder_.Write("telquara.ini", "[Preference]\r\nFirstRun=0\r\n");
    ProgramScope scope(program_);
    program_.queryOs = [] { return shared::SystemOs{"XP"}; };
    program_.appPathsRoot = HKEY_CURRENT_USER;
    program_.appPathsKey = appPaths_.Path();
    program_.SetFolders(CreateWorkFolders(folder_.Path() + "\\telquara.exe"));
    program_.LoadLanguage(language);
    CreateForms(Program());
    ApplyLanguage(Program());
    program_.forms.mainform->Show();
    program_.CreateAllForms();
    for (int i = 0; i < 5; ++i) ui::App().ProcessMessages();
  }
  ~TweakLanguage() {
    ProgramScope scope(program_);
    program_.DestroyForms();
  }
  TweakManager& Program() { return program_; }

 private:
  testing_support::TempFolder folder_;
  testing_support::TestRegistryKey appPaths_{"TweakAppPaths"};
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
  TweakManager program_;
};

TEST(TweakLanguage, EveryTextComesFromTheShippedLanguageFile) {
  for (std::string_view language : testing_support::kShippedLanguages) {
    TweakLanguage run(language);
    ProgramScope scope(run.Program());
    TweakForms& w = run.Program().forms;
    sys::IniReader reader(testing_support::ShippedLanguageFile("telquara_", language));
    testing_support::FileTexts texts(reader);
    // The program's title begins the main window's caption; the systems are named by their names.
    texts.Allow({kApplicationTitle, "95", "98", "ME", "NT", "2000", "XP", "2003", "Windows 95", "Windows 98",
                 "Windows ME", "Windows NT", "Windows 2000", "Windows XP", "Windows 2003 Server",
                 "Windows 2003 server"});
    Tmainform& main = *w.mainform;
    TForm3& icons = *w.Form3;
    // The tree shows the plug-ins' names and theme folders, the language list the files, the icon chooser
    // the drives, folders and files; edit boxes show data. The icon chooser's file filters stay as they
    // are, and the main menu's items of features the program does not have stay hidden.
    auto isData = [&](const VisibleText& t) {
      return (t.place == TextPlace::Cell &&
              (t.component == main.PluginsTree || t.component == w.SettForm->ListView1)) ||
             (t.place == TextPlace::Item &&
              (t.component == icons.DriveComboBox1 || t.component == icons.DirectoryListBox1 ||
               t.component == icons.FileListBox1 || t.component == icons.FilterComboBox1)) ||
             t.component == main.Connect1 || t.component == main.SetRecommendedtoall1 ||
             t.component == main.Setalltosystemdefault1 || dynamic_cast<const ui::Edit*>(t.component);
    };
    // The plug-in editor, its theme chooser, the parameter editor with its system variants and the
    // window of the update feature that the program does not have keep their built-in texts.
    const ui::Form* walked[] = {w.mainform.IfCreated(),     w.Form1.IfCreated(),         w.SettForm.IfCreated(),
                                w.FormTips.IfCreated(),     w.StatisticForm.IfCreated(), w.Form3.IfCreated(),
                                w.Form7.IfCreated(),        w.addthemeform.IfCreated(),  w.Form8.IfCreated(),
                                w.Tooleditform.IfCreated(), w.OSForm.IfCreated(),        w.ToolBarForm.IfCreated(),
                                w.LogForm.IfCreated(),      w.FavForm.IfCreated(),       w.ViewForm.IfCreated()};
    for (const ui::Form* form : walked) {
      ASSERT_NE(form, nullptr);
      testing_support::ExpectTextsFromFile(*form, texts, language, isData);
    }
  }
}

}  // namespace
