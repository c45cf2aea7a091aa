// The tweak manager's windows in this process: texts from a language file, the start-up steps
// with an operating system the program does not know, and the OS dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

#include "support/pump.h"
#include "support/scripted_dialogs.h"
#include "sys/text.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

namespace fs = std::filesystem;
using namespace tweakmanager;

namespace {

// One program with its windows for the suite, created as the program body creates them.
class TweakWindows : public ::testing::Test {
 protected:
  // Builds one program for the whole suite. Inside a ProgramScope it creates a per-process temp
  // folder holding a german language file and a settings file. It then sets folders, loads the
  // language, creates the forms and applies the language, in that order.
  static void SetUpTestSuite() {
    program_ = std::make_unique<TweakManager>();
    ProgramScope scope(*program_);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = fs::path(temp) / ("zarnik_windows_" + std::to_string(GetCurrentProcessId()));
    // Clears anything left in the folder from an earlier run with the same process id.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Language");
    // Binary mode keeps the CRLF line ends exactly as written. MainMenu key 2 is present but
    // empty, and [Popupmenu3] and [OSForm] give one text each.
    std::ofstream(folder_ / "Language" / "telquara_german.lng", std::ios::binary)
        << "[main]\r\nDisplayname=Deutsch\r\nname=german\r\n"
           "[messages]\r\n34=Waehlen Sie Ihr System!\r\n"
           "[MainMenu]\r\n0=Datei\r\n2=\r\n17=Anwenden\r\n"
           "[Popupmenu3]\r\n0=Explorer neu laden\r\n"
           "[OSForm]\r\n1=Systeme\r\n";
    std::ofstream(folder_ / "telquara.ini", std::ios::binary) << "[Preference]\r\nFirstRun=0\r\n";
    program_->SetFolders(CreateWorkFolders(sys::Narrow((folder_ / "telquara.exe").wstring())));
    program_->LoadLanguage("german");
    CreateForms(Program());
    ApplyLanguage(Program());
  }
  static void TearDownTestSuite() {
    {
      ProgramScope scope(*program_);
      program_.reset();
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static inline fs::path folder_;
  static inline std::unique_ptr<TweakManager> program_;
  // Each test makes the suite's program current for as long as the test object lives. This member
  // is initialised after SetUpTestSuite has created program_.
  ProgramScope scope_{*program_};
};

// Five rounds, so that messages posted while handling earlier ones are also handled.
void Pump() {
  for (int i = 0; i < 5; ++i) ui::App().ProcessMessages();
}

}  // namespace

// A key that is present sets the text even when empty, and a missing key leaves the built-in text.
// MainMenu 17 sets both the caption and the hint of ApplyButton, and Popupmenu3 0 sets both reload
// items. Message 35 is not in the file, so it keeps its built-in text.
TEST_F(TweakWindows, LanguageFileSetsCaptionsByTheCaptionRule) {
  Tmainform& main = *Forms().mainform;
  EXPECT_EQ(main.File1->Caption(), "Datei");
  EXPECT_EQ(main.View1->Caption(), "");      // present but empty
  EXPECT_EQ(main.Undo1->Caption(), "Undo");  // missing: the built-in text stays
  EXPECT_EQ(main.ApplyButton->Caption(), "Anwenden");
  EXPECT_EQ(main.ApplyButton->Hint(), "Anwenden");
  EXPECT_EQ(main.ReloadExplorer1->Caption(), "Explorer neu laden");
  EXPECT_EQ(main.ReloadExplorer2->Caption(), "Explorer neu laden");
  EXPECT_EQ(main.N17->Caption(), main.N25->Caption());
  EXPECT_EQ(Forms().OSForm->RadioGroup1->Caption(), "Systeme");
  EXPECT_EQ(Forms().StatisticForm->Caption(), "Show Statistics");
  EXPECT_TRUE(sys::EndsText("Language\\zarnikutilities_guide_german.chm", ui::App().HelpFile()));
  EXPECT_EQ(Message(34), "Waehlen Sie Ihr System!");
  EXPECT_EQ(Message(35), "Choose system that do you whan't to use.");
}

// Item index -1 means no system is chosen. Button1 then shows message 34 from the language file
// and leaves the dialog open, Button2 closes it, and osCode keeps its unknown value.
TEST_F(TweakWindows, OsDialogWithoutChoiceAsksAndKeepsTheCode) {
  TOSForm& os = *Forms().OSForm;
  Program().osCode = "Windows 11";
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("OSForm", [&](ui::Form& form) {
    os.RadioGroup1->SetItemIndex(-1);
    SendMessageW(os.Button1->Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(os.Visible());  // still open: nothing was chosen
    SendMessageW(os.Button2->Handle(), BM_CLICK, 0, 0);
    Pump();
    return form.GetModalResult();
  });
  dialogs.ExpectMessage("Waehlen Sie Ihr System!", IDOK);
  {
    ui::DialogsScope scope(dialogs);
    ui::CurrentDialogs().ShowModal(os);
  }
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
  EXPECT_EQ(Program().osCode, "Windows 11");
}

// Runs last in this suite: the main window's first showing runs the start-up steps once.
TEST_F(TweakWindows, ZStartUpWithUnknownSystemShowsTheOsDialog) {
  Tmainform& main = *Forms().mainform;
  TOSForm& os = *Forms().OSForm;
  // An unknown system from queryOs makes start-up show the OS dialog. Choosing item 1 there sets
  // osCode to "98", and the restart items show for that system.
  Program().queryOs = [] { return shared::SystemOs{"Windows 11"}; };
  // The loading time in the caption, checked by the regex below, is counted in msec from this
  // tick.
  Program().startTick = GetTickCount();
  ui::ScriptedDialogs dialogs;
  dialogs.ExpectModal("OSForm", [&](ui::Form& form) {
    os.RadioGroup1->SetItemIndex(1);
    SendMessageW(os.Button1->Handle(), BM_CLICK, 0, 0);
    Pump();
    return form.GetModalResult();
  });
  {
    ui::DialogsScope scope(dialogs);
    // The first showing runs the start-up steps, and the pumping lets the modal dialog run.
    main.Show();
    Pump();
  }
  EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
  EXPECT_EQ(Program().osCode, "98");
  EXPECT_EQ(os.RadioGroup1->ItemIndex(), 1);
  EXPECT_TRUE(main.RestartWindows1->Visible());
  EXPECT_TRUE(main.RestartWindows2->Visible());
  EXPECT_TRUE(std::regex_search(main.Caption(), std::regex(R"(  \[ Time of the loading - \d+ msec \]$)")))
      << main.Caption();
  // Start-up creates these folders under the program folder.
  for (const char* sub : {"Plugins", "Logs", "Language", "Undo\\Telquara"})
    EXPECT_TRUE(fs::is_directory(folder_ / sub)) << sub;
  // The folder list: what plug-in names resolve to at once, the shell folders once the program is idle.
  EXPECT_FALSE(Program().systemFolders[kWindowsFolder].empty());
  // Slots 11 and 24 are filled only after idle processing, and must then equal the shell's
  // application-data and templates folders.
  uitest::PumpIdle();
  wchar_t appData[MAX_PATH], templates[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_TEMPLATES, nullptr, SHGFP_TYPE_CURRENT, templates), S_OK);
  EXPECT_EQ(Program().systemFolders[11], sys::Narrow(appData));
  EXPECT_EQ(Program().systemFolders[24], sys::Narrow(templates));
  main.Hide();
}

TEST(TweakState, OsCodeRowsAndFamilies) {
  // The row is an index in the fixed system list: 95 is 0, XP is 5, 2003 is 6. A code not in the
  // list gives -1.
  EXPECT_EQ(OsCodeRow("95"), 0);
  EXPECT_EQ(OsCodeRow("XP"), 5);
  EXPECT_EQ(OsCodeRow("2003"), 6);
  EXPECT_EQ(OsCodeRow("xp"), -1);  // exact, case-sensitive
  EXPECT_TRUE(IsNtFamily("XP"));
  EXPECT_FALSE(IsNtFamily("98"));
}
