// The control center as the user meets it: each group of the main window and each page of the Settings
// dialog whole in every shipped language at 96 and 144 pixels per inch, also at the smallest window; the
// focus a start leaves; the Settings dialog's Esc and close button.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "fixture.h"
#include "support/language_check.h"
#include "support/layout_check.h"
#include "support/scripted_dialogs.h"

using namespace controlcenter;
using controlcenter_test::ControlCenterTest;

namespace {

TEST_F(ControlCenterTest, EveryGroupAndPageHoldsItsLayoutInEveryLanguageAtBothResolutions) {
  for (std::string_view language : testing_support::kShippedLanguages)
    testing_support::CopyShippedLanguageFile(folder.Path() + "\\", "ralvinto_", language);
  std::filesystem::copy_file(testing_support::TempFolder::Native(testing_support::ShippedContent("systemtools.cfg")),
                             testing_support::TempFolder::Native(folder.Path() + "\\systemtools.cfg"));
  testing_support::AtBothResolutions([&] {
    for (std::string_view language : testing_support::kShippedLanguages) {
      OwnProgramReset();
      this->language = std::string(language);
      Start();
      TForm1& form = Form();
      std::string name = "ralvinto_" + this->language + "_" + std::to_string(testing_support::CheckedPixelsPerInch());
      for (ui::Action* group : {form.Action1, form.Action2, form.Action3, form.Action9}) {
        group->Execute();
        uitest::Pump();
        std::string shown = name + "_" + group->Name();
        testing_support::ExpectLayoutHolds(form, shown);
        testing_support::SaveWindowPicture(form, shown);
        testing_support::ExpectLayoutHoldsAtMinimumSize(form, shown);
      }
      // The groups made when first shown, after the window changed size, stand as the one made with it.
      form.Action1->Execute();
      uitest::Pump();
      struct Same {
        ui::Control* late;
        ui::Control* made;
      } same[] = {{form.bsSkinGroupBox3, form.bsSkinGroupBox1},
                  {form.bsSkinGroupBox4, form.bsSkinGroupBox1},
                  {form.bsSkinGroupBox5, form.bsSkinGroupBox1},
                  {form.Image7, form.Image4},
                  {form.bsSkinButton7, form.bsSkinButton5},
                  {form.bsSkinStdLabel4, form.bsSkinStdLabel2},
                  {form.Image5, form.Image3},
                  {form.bsSkinButton8, form.bsSkinButton4},
                  {form.bsSkinStdLabel5, form.bsSkinStdLabel1}};
      for (const Same& c : same) {
        EXPECT_EQ(c.late->Left(), c.made->Left()) << name << " " << c.late->Name();
        EXPECT_EQ(c.late->Top(), c.made->Top()) << name << " " << c.late->Name();
        // The descriptions' heights follow their texts.
        EXPECT_EQ(c.late->Width(), c.made->Width()) << name << " " << c.late->Name();
      }
      EXPECT_EQ(form.bsSkinGroupBox3->Height(), form.bsSkinGroupBox1->Height()) << name;
      TForm3& dialog = Dialog();
      dialog.Show();
      for (ui::TabSheet* page : {dialog.bsSkinTabSheet1, dialog.bsSkinTabSheet2}) {
        dialog.bsSkinPageControl1->SetActivePage(page);
        uitest::Pump();
        testing_support::ExpectLayoutHolds(dialog, name + "_" + page->Name());
        testing_support::SaveWindowPicture(dialog, name + "_" + page->Name());
      }
      dialog.Hide();
    }
  });
}

TEST_F(ControlCenterTest, TheWindowGrowsWithItsContentAtEveryResolution) {
  // A stored size below the smallest usable one gives that one, scaled like the content.
  WriteSettings("[Main]\r\nHeight=200\r\nWidth=300\r\n");
  testing_support::AtBothResolutions([&] {
    OwnProgramReset();
    Start();
    MINMAXINFO limits{};
    SendMessageW(Form().Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    int scale = ui::ScreenPixelsPerInch();
    EXPECT_EQ(limits.ptMinTrackSize.x, MulDiv(TForm1::kMinimumWidth, scale, 96));
    EXPECT_EQ(limits.ptMinTrackSize.y, MulDiv(TForm1::kMinimumHeight, scale, 96));
    EXPECT_EQ(Form().Width(), limits.ptMinTrackSize.x);
    EXPECT_EQ(Form().Height(), limits.ptMinTrackSize.y);
  });
}

TEST_F(ControlCenterTest, StartsWithTheFocusOnTheFirstLauncherButtonNotOnTheLanguageList) {
  folder.Write("Language\\ralvinto_german.lng", "[langname]\r\nname=german\r\n");
  Start();
  TForm1& form = Form();
  ASSERT_TRUE(uitest::PumpUntil([&] { return GetActiveWindow() == form.Handle(); }));
  EXPECT_EQ(GetFocus(), form.bsSkinButton1->Handle());
  // The arrow keys a user presses first change no language.
  uitest::PostKey(GetFocus(), VK_DOWN);
  uitest::PostKey(GetFocus(), VK_DOWN);
  uitest::Pump();
  EXPECT_EQ(Program().languageName, "english");
  EXPECT_EQ(Setting("language"), "<none>");
}

TEST_F(ControlCenterTest, TheSettingsDialogClosesOnEscAndItsCloseButtonAsOnOk) {
  folder.Write("Language\\ralvinto_german.lng", "[langname]\r\nname=german\r\n[main]\r\n18=Einstellungen\r\n");
  Start();
  TForm3& dialog = Dialog();
  EXPECT_TRUE(GetWindowLongW(dialog.Handle(), GWL_STYLE) & WS_SYSMENU);  // the caption's close button
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  // Esc on a check box: the mark made stays, and the language shown is taken as Ok takes it.
  dialogs.ExpectModal("Form3", [&](ui::Form&) {
    ClickBox(dialog.bsSkinCheckRadioBox2);
    dialog.bsSkinComboBox1->SetItemIndex(dialog.bsSkinComboBox1->Items()[0] == "german" ? 0 : 1);
    uitest::PostKey(dialog.bsSkinCheckRadioBox2->Handle(), VK_ESCAPE);
    return ui::ModalResult::None;
  });
  Form().Settins1->Click();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(Program().settings.hideToTray);
  EXPECT_EQ(Program().languageName, "german");
  EXPECT_EQ(Setting("language"), "german");
  EXPECT_EQ(dialog.Caption(), "Einstellungen");
  // The caption's close button.
  dialogs.ExpectModal("Form3", [&](ui::Form&) {
    dialog.bsSkinComboBox1->SetItemIndex(dialog.bsSkinComboBox1->Items()[0] == "english" ? 0 : 1);
    PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
    return ui::ModalResult::None;
  });
  Form().Settins1->Click();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(Setting("language"), "english");
  EXPECT_TRUE(dialogs.Satisfied()) << ::testing::PrintToString(dialogs.Failures());
}

}  // namespace
