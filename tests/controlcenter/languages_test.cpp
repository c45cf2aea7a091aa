// Languages: the two lists with their flags, the texts of both windows, choosing a language in the
// main window or the Settings dialog; and the skin choices.
#include <gtest/gtest.h>
#include <windows.h>

#include "fixture.h"
#include "support/scripted_dialogs.h"

using namespace controlcenter;
using controlcenter_test::ControlCenterTest;

namespace {

// Keys 0, 1, 4, 11, 18, 21, 28, 36 and 38 only; every other key falls back to another text.
constexpr const char* kGerman =
    "[langname]\r\nname=german\r\n[main]\r\n0=Kontrollzentrum\r\n1=Reinigen\r\n4=Reiniger\r\n11=Beenden\r\n"
    "18=Einstellungen\r\n21=Info\r\n28=Start\r\n36=Nur eins\r\n38=Systemprogramme\r\n";
// Holds key 1 alone, so switching to it from German keeps the German texts of all other keys.
constexpr const char* kRussian = "[langname]\r\nname=russian\r\n[main]\r\n1=Chistka\r\n";

// The user picks an entry of the main window's list.
void Choose(ui::ComboBox& list, int index) {
  // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's pick would cause is
  // sent by hand to run the list's change handler.
  SendMessageW(list.Handle(), CB_SETCURSEL, index, 0);
  SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list.Handle()));
}

// The expected lists show which files count: the lower-case-extension rule is not strict (.LNG is
// listed), the file without a name shows as an empty entry, and the Ralvinto_ file, the other
// program's file, the folder and the icon are left out.
TEST_F(ControlCenterTest, BothListsShowTheLanguageFilesAndSelectTheCurrentOne) {
  folder.Write("Language\\ralvinto_english.lng", "[langname]\r\nname=english\r\n");
  folder.Write("Language\\ralvinto_russian.lng", kRussian);
  folder.Write("Language\\Ralvinto_french.lng", "[langname]\r\nname=french\r\n");
  folder.Write("Language\\ralvinto_german.LNG", kGerman);
  folder.Write("Language\\ralvinto_noname.lng", "[langname]\r\n");
  folder.Write("Language\\telquara_german.lng", "[langname]\r\nname=telquara\r\n");
  folder.MakeFolder("Language\\ralvinto_folder.lng");
  folder.Write("Language\\russian.ico", "not an icon");
  language = "russian";
  Start();
  std::vector<std::string> expected = {"english", "german", "", "russian"};
  std::vector<std::string> shown = Dialog().bsSkinComboBox1->Items();
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(Form().bsSkinComboBox1->Items(), Dialog().bsSkinComboBox1->Items());
  EXPECT_EQ(Dialog().bsSkinComboBox1->Caption(), "russian");
  EXPECT_EQ(Form().bsSkinComboBox1->Caption(), "russian");
  // One flag picture per list entry: four entries, four pictures.
  EXPECT_EQ(Form().FlagImages->Count(), 4);
  // Rebuilt, each entry keeps a picture of its own.
  BuildLanguageList();
  EXPECT_EQ(Form().FlagImages->Count(), 4);
  EXPECT_EQ(Form().bsSkinComboBox1->Images(), Form().FlagImages);
  EXPECT_EQ(Dialog().bsSkinComboBox1->Images(), Form().FlagImages);
}

// With no Language folder the lists still hold English alone, it is selected, and it has one flag.
TEST_F(ControlCenterTest, AFolderWithoutLanguageFilesStillOffersEnglish) {
  language = "german";
  Start();
  EXPECT_EQ(Dialog().bsSkinComboBox1->Items(), std::vector<std::string>{"english"});
  EXPECT_TRUE(Dialog().bsSkinComboBox1->Enabled());
  EXPECT_EQ(Form().bsSkinComboBox1->ItemIndex(), 0);
  EXPECT_EQ(Form().FlagImages->Count(), 1);
}

TEST_F(ControlCenterTest, TextsComeFromTheLanguageFileWithTheirCopies) {
  folder.Write("Language\\ralvinto_german.lng", kGerman);
  language = "german";
  Start();
  TForm1& form = Form();
  EXPECT_EQ(form.Caption(), "Kontrollzentrum");
  // Key 1 is copied to the action and to every button and group box that shows the same text.
  EXPECT_EQ(form.Action1->Caption(), "Reinigen");
  EXPECT_EQ(form.bsSkinButton1->Caption(), "Reinigen");
  EXPECT_EQ(form.bsSkinGroupBox1->Caption(), "Reinigen");
  EXPECT_EQ(form.UtilsGroup1->Caption(), "Reinigen");
  EXPECT_EQ(form.TrayGroup1->Caption(), "Reinigen");
  EXPECT_EQ(form.bsSkinButton4->Caption(), "Reiniger");
  EXPECT_EQ(form.trayItems[0]->Caption(), "Reiniger");
  EXPECT_EQ(form.Exit2->Caption(), "Beenden");
  EXPECT_EQ(form.About2->Caption(), "Info");
  EXPECT_EQ(form.Systemtools2->Caption(), "Systemprogramme");
  EXPECT_EQ(form.bsSkinButton9->Caption(), "Systemprogramme");
  // Group 5 is made at its first use, so the action is run before its caption can be read.
  form.Action9->Execute();
  EXPECT_EQ(form.bsSkinGroupBox5->Caption(), "Systemprogramme");
  EXPECT_EQ(form.Action2->Caption(), "Tweak and Customize");  // no key: the built-in text
  EXPECT_NE(form.bsSkinStdLabel2->Caption().find("dis\xD0\xB0"
                                                 "ble any programm"),
            std::string::npos);
  EXPECT_EQ(Dialog().Caption(), "Einstellungen");
  EXPECT_EQ(Dialog().bsSkinTabSheet1->Caption(), "Start");
  EXPECT_EQ(Dialog().bsSkinCheckRadioBox3->Caption(), "Nur eins");
  // German has no key for this button, so the built-in text stays.
  EXPECT_EQ(Dialog().bsSkinButton1->Caption(), "Ok");
}

TEST_F(ControlCenterTest, ChoosingInTheMainWindowAppliesAndStoresTheLanguageOnce) {
  folder.Write("Language\\ralvinto_english.lng", "[langname]\r\nname=english\r\n");
  folder.Write("Language\\ralvinto_german.lng", kGerman);
  folder.Write("Language\\ralvinto_russian.lng", kRussian);
  Start();
  TForm1& form = Form();
  int changes = 0;
  auto handler = form.bsSkinComboBox1->OnChange;
  // Wraps the list's handler to count its calls: updating the dialog's list to match must not call
  // it again.
  form.bsSkinComboBox1->OnChange = [&] {
    ++changes;
    handler();
  };
  std::vector<std::string> items = form.bsSkinComboBox1->Items();
  int german = static_cast<int>(std::find(items.begin(), items.end(), "german") - items.begin());
  Choose(*form.bsSkinComboBox1, german);
  uitest::Pump();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Program().languageName, "german");
  // The choice is written to the settings file at once, without closing the program.
  EXPECT_EQ(Setting("language"), "german");
  EXPECT_EQ(form.Caption(), "Kontrollzentrum");
  EXPECT_EQ(form.bsSkinComboBox1->Caption(), "german");
  EXPECT_EQ(Dialog().bsSkinComboBox1->Caption(), "german");

  // A key the next language lacks keeps the text of the one before.
  int russian = static_cast<int>(std::find(items.begin(), items.end(), "russian") - items.begin());
  Choose(*form.bsSkinComboBox1, russian);
  uitest::Pump();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(form.Action1->Caption(), "Chistka");
  // Russian lacks key 0, so the caption keeps the German text set by the pick before.
  EXPECT_EQ(form.Caption(), "Kontrollzentrum");
  EXPECT_EQ(Setting("language"), "russian");
}

// The dialog and the groups hidden at start are made at their first use: they show what they would have
// shown had they been made at start.
TEST_F(ControlCenterTest, TheSettingsDialogMadeLateShowsTheStateOfThatMoment) {
  folder.Write("Language\\ralvinto_german.lng",
               std::string(kGerman) + "2=Anpassen\r\n24=Schneller starten\r\n26=Sperren\r\n");
  // Key 26 is present but empty in Russian.
  folder.Write("Language\\ralvinto_russian.lng", std::string(kRussian) + "26=\r\n");
  WriteSettings("[main]\r\nautorun=1\r\nhidetotrayonrun=0\r\n");
  Start();
  // Nothing has made the Settings dialog yet, so the two picks below happen before it exists.
  EXPECT_EQ(Program().Form3.IfCreated(), nullptr);
  TForm1& form = Form();
  std::vector<std::string> items = form.bsSkinComboBox1->Items();
  for (const char* name : {"german", "russian"}) {
    Choose(*form.bsSkinComboBox1, static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin()));
    uitest::Pump();
  }
  TForm3& dialog = Dialog();
  EXPECT_EQ(dialog.bsSkinComboBox1->Items(), items);
  // Made now, the dialog lists the same entries as the main window and selects the latest pick.
  EXPECT_EQ(dialog.bsSkinComboBox1->Caption(), "russian");
  // Keys the Russian file lacks keep the German texts, the others their built-in ones.
  EXPECT_EQ(dialog.Caption(), "Einstellungen");
  EXPECT_EQ(dialog.bsSkinTabSheet1->Caption(), "Start");
  EXPECT_EQ(dialog.bsSkinCheckRadioBox3->Caption(), "Nur eins");
  // Neither language file holds this tab's key, so it keeps its built-in text.
  EXPECT_EQ(dialog.bsSkinTabSheet2->Caption(), "Language");
  // The boxes show the start options read from the settings file written above.
  EXPECT_TRUE(dialog.bsSkinCheckRadioBox1->Checked());
  EXPECT_FALSE(dialog.bsSkinCheckRadioBox2->Checked());
  EXPECT_FALSE(dialog.bsSkinCheckRadioBox3->Checked());

  // An empty key empties its text.
  form.Action2->Execute();
  form.Action3->Execute();
  form.Action9->Execute();
  EXPECT_EQ(form.bsSkinGroupBox3->Caption(), "Anpassen");
  EXPECT_EQ(form.bsSkinButton6->Caption(), "Tweak Manager");
  EXPECT_EQ(form.bsSkinStdLabel3->Caption(), "Schneller starten");
  EXPECT_EQ(form.bsSkinStdLabel4->Caption().substr(0, 26), "This manager will help you");
  // Russian's empty key 26 replaces German's text with nothing, unlike a missing key.
  EXPECT_EQ(form.bsSkinStdLabel5->Caption(), "");
  EXPECT_EQ(form.bsSkinGroupBox5->Caption(), "Systemprogramme");
  // Made, they take the next language at once.
  Choose(*form.bsSkinComboBox1, static_cast<int>(std::find(items.begin(), items.end(), "german") - items.begin()));
  uitest::Pump();
  EXPECT_EQ(form.bsSkinStdLabel3->Caption(), "Schneller starten");
  // Once made, the labels follow the next language, so German's key 26 fills the emptied label
  // again.
  EXPECT_EQ(form.bsSkinStdLabel5->Caption(), "Sperren");
}

TEST_F(ControlCenterTest, OkOfTheSettingsDialogTakesItsListAndWritesAtOnce) {
  folder.Write("Language\\ralvinto_german.lng", kGerman);
  Start();
  TForm3& dialog = Dialog();
  std::vector<std::string> items = dialog.bsSkinComboBox1->Items();
  dialog.bsSkinComboBox1->SetItemIndex(
      static_cast<int>(std::find(items.begin(), items.end(), "german") - items.begin()));
  ui::ScriptedDialogs dialogs;
  // The scripted dialog clicks the Ok button itself and leaves the modal result at None.
  dialogs.ExpectModal("Form3", [](ui::Form& form) {
    static_cast<TForm3&>(form).bsSkinButton1->Click();
    return ui::ModalResult::None;
  });
  ui::DialogsScope scope(dialogs);
  Form().Settins1->Click();
  EXPECT_TRUE(dialogs.Satisfied());
  // Ok writes the language chosen in the dialog's list straight away and applies it to both
  // windows.
  EXPECT_EQ(Setting("language"), "german");
  EXPECT_EQ(Form().Caption(), "Kontrollzentrum");
  EXPECT_EQ(Form().bsSkinComboBox1->Caption(), "german");
  EXPECT_EQ(Dialog().Caption(), "Einstellungen");
  // The start options wait for the close.
  EXPECT_EQ(Setting("autorun"), "<none>");
}

TEST_F(ControlCenterTest, SkinsAreStoredChoicesLoadedByTheirKind) {
  folder.Write("Skins\\ampix.skn", "compressed");
  std::string other = folder.Write("Elsewhere\\plain.ini", "[skin]\r\n");
  // The stored skin name is empty; the one file in Skins is the one loaded.
  WriteSettings("[main]\r\nskin=\r\n");
  Start();
  TForm1& form = Form();
  EXPECT_EQ(form.bsSkinData1->FileName(), folder.Path() + "\\Skins\\ampix.skn");
  // The .skn file is loaded as a compressed skin.
  EXPECT_EQ(form.bsSkinData1->Kind(), ui::SkinKind::Compressed);

  ui::ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile("Open skin", other);
  ui::DialogsScope scope(dialogs);
  form.Loadskin1->Click();
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_EQ(form.bsSkinData1->FileName(), other);
  EXPECT_EQ(form.bsSkinData1->Kind(), ui::SkinKind::Uncompressed);
  // Only the file name is stored, without its folder.
  EXPECT_EQ(Setting("skin"), "plain.ini");

  // Switched off: the plain look, and no skin can be chosen.
  form.UseSkins1->Click();
  EXPECT_FALSE(form.UseSkins1->Checked());
  EXPECT_FALSE(form.bsSkinData1->Active());
  EXPECT_FALSE(form.Loadskin1->Enabled());
  // Back on, the stored name is looked for in the Skins folder, where it is not.
  form.UseSkins1->Click();
  EXPECT_FALSE(form.bsSkinData1->Active());
  EXPECT_TRUE(form.Loadskin1->Enabled());
}

}  // namespace
