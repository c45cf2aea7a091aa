// The control center as the user meets it: each group of the main window and each page of the Settings
// dialog whole in its built-in texts and every shipped language at 96 and 144 pixels per inch, also at the
// smallest window; the focus a start leaves; the Settings dialog's Esc and close button.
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

class ControlCenterLayoutTest : public ControlCenterTest {
 protected:
  ControlCenterLayoutTest() {
    for (std::string_view shipped : testing_support::kShippedLanguages)
      testing_support::CopyShippedLanguageFile(folder.Path() + "\\", "ralvinto_", shipped);
    std::filesystem::copy_file(testing_support::TempFolder::Native(testing_support::ShippedContent("systemtools.cfg")),
                               testing_support::TempFolder::Native(folder.Path() + "\\systemtools.cfg"));
  }
  void StartIn(std::string_view shown) {
    OwnProgramReset();
    // "designed": no file of that name, the built-in texts.
    language = std::string(shown);
    Start();
  }
};

TEST_F(ControlCenterLayoutTest, EveryGroupAndPageHoldsItsLayoutInEveryLanguageAtBothResolutions) {
  auto group = [this](ui::Action* TForm1::*action) {
    return [this, action]() -> ui::Form& {
      (Form().*action)->Execute();
      return Form();
    };
  };
  auto page = [this](ui::TabSheet* TForm3::*sheet) {
    return [this, sheet]() -> ui::Form& {
      TForm3& dialog = Dialog();
      dialog.Show();
      dialog.bsSkinPageControl1->SetActivePage(dialog.*sheet);
      return dialog;
    };
  };
  auto hide = [](ui::Form& dialog) { dialog.Hide(); };
  testing_support::ExpectLayoutHoldsOnTour({
      .program = "ralvinto",
      .start = [this](std::string_view shown) { StartIn(shown); },
      .views = {{"Action1", group(&TForm1::Action1), true},
                {"Action2", group(&TForm1::Action2), true},
                {"Action3", group(&TForm1::Action3), true},
                {"Action9", group(&TForm1::Action9), true},
                {"bsSkinTabSheet1", page(&TForm3::bsSkinTabSheet1), false, hide},
                {"bsSkinTabSheet2", page(&TForm3::bsSkinTabSheet2), false, hide}},
  });
}

TEST_F(ControlCenterLayoutTest, GroupsMadeWhenFirstShownStandAsTheOneMadeWithTheWindow) {
  testing_support::AtBothResolutions([&] {
    for (std::string_view shown : testing_support::kShippedLanguages) {
      StartIn(shown);
      TForm1& form = Form();
      // The groups made when first shown, after the window changed size, stand as the one made with it.
      testing_support::ExpectLayoutHoldsAtMinimumSize(form, "the first group");
      for (ui::Action* group : {form.Action2, form.Action3, form.Action9}) group->Execute();
      form.Action1->Execute();
      uitest::Pump();
      std::string name = std::string(shown) + " at " + std::to_string(testing_support::CheckedPixelsPerInch());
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
