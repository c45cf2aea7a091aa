// The application-paths manager's windows on the App Paths key of the test prefix, used as a user uses them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "fixtures.h"
#include "smalltools/path_edit_dialog.h"
#include "smalltools/paths_program.h"
#include "smalltools/paths_window.h"
#include "support/pump.h"
#include "support/recording_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "ui/application.h"
#include "sys/win32_error.h"

using namespace smalltools;
using smalltools_test::AppPathsGuard;

namespace {

class PathsWindowTest : public ::testing::Test {
 protected:
  // Builds the windows as the program does, with an optional language file (german).
  void Open(const std::string& languageFile = {}) {
    if (!languageFile.empty()) {
      folder_.Write("ralvinto.ini", "[Main]\r\nlanguage=german\r\n");
      folder_.Write("Language\\gandrupe_german.lng", languageFile);
    }
    PathsManager program;
    program.SetFolder(folder_.Path() + "\\");
    PathsSetup setup = PathsSetup::Of(program);
    // The setup is taken from the configured manager and moved into the window, while the manager
    // itself is a local that ends with Open.
    window_ = std::make_unique<PathsWindow>(nullptr, std::move(setup));
    window_->Init();
    // Made when first used, as the program makes it.
    window_->SetEditDialog([this] {
      dialog_ = std::make_unique<PathEditDialog>(nullptr, *window_);
      return dialog_.get();
    });
    // Pump runs the queued messages so that the window is shown and its list is filled before any
    // test reads it.
    window_->Show();
    uitest::Pump();
  }
  void TearDown() override {
    // The dialog goes first because it was constructed with a reference to *window_.
    dialog_.reset();
    window_.reset();
    ui::App().SetTitle("");  // the caption given to the application window would pass for a running copy
    // Satisfied is false when a scripted box or modal was never shown, and Failures says which.
    EXPECT_TRUE(dialogs_.Satisfied()) << ::testing::PrintToString(dialogs_.Failures());
  }
  // FindRow gives -1 when no row holds the name; the deletion test relies on that value.
  int Row(const std::string& name) const { return window_->FindRow(name); }
  void Select(const std::string& name) {
    // An ASSERT in a void helper only leaves the helper, so the calling test goes on even when the
    // row is absent.
    ASSERT_GE(Row(name), 0) << name;
    window_->PathList->SetItemIndex(Row(name));
    // ShowPathDetails is called after the index changes so the name, command and folder labels
    // follow the new row, as the tests read them right away.
    window_->ShowPathDetails();
  }
  // The edit dialog as the user fills it and presses OK; checks run while it is still shown.
  static std::function<ui::ModalResult(ui::Form&)> FillAndOk(std::string name, std::string command, std::string folder,
                                                             std::function<void(PathEditDialog&)> check = {}) {
    // Captures by value because the lambda runs later, when the window opens the dialog modally,
    // after FillAndOk's arguments are gone.
    return [=](ui::Form& form) {
      auto& dialog = static_cast<PathEditDialog&>(form);
      dialog.NameEdit->SetText(name);
      dialog.CommandEdit->SetText(command);
      dialog.FolderEdit->SetText(folder);
      // OK is clicked rather than returned so that the dialog's own checks run. When they refuse,
      // the modal result stays None and the dialog stays shown, which is the state `check`
      // inspects.
      dialog.OkButton->Click();
      if (check) check(dialog);
      // The returned value is whatever the dialog set, so a refused OK yields None.
      return dialog.GetModalResult();
    };
  }

  testing_support::TempFolder folder_;
  AppPathsGuard paths_;
  ui::ScriptedDialogs dialogs_;
  // The scope routes every box and modal dialog to dialogs_ for the fixture's lifetime; declared
  // after dialogs_, it is destroyed before it.
  ui::DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<PathsWindow> window_;
  std::unique_ptr<PathEditDialog> dialog_;
};

}  // namespace

TEST_F(PathsWindowTest, ListsTheAliasesWithMissingProgramsInRedAndShowsTheSelectedOne) {
  std::string program = folder_.Write("Program Files\\app\\app.exe", "MZ");
  // A quoted path to a file that exists, with its folder given with a trailing backslash.
  std::string present = paths_.Add("\"" + program + "\"", folder_.Path() + "\\Program Files\\app\\");
  std::string withSwitch = paths_.Add("\"" + program + "\" /x");
  std::string system = paths_.Add("notepad.exe");
  std::string missing = paths_.Add(folder_.Path() + "\\gone.exe");
  Open();
  ui::ListView& list = *window_->PathList;
  // A quoted existing program and a bare name such as notepad.exe keep the default colour. The
  // same quoted program followed by " /x" is red, like a file that is gone.
  EXPECT_EQ(list.ItemTextColor(Row(present)), ui::clNone);
  EXPECT_EQ(list.ItemTextColor(Row(system)), ui::clNone);
  EXPECT_EQ(list.ItemTextColor(Row(withSwitch)), ui::clRed);
  EXPECT_EQ(list.ItemTextColor(Row(missing)), ui::clRed);
  // Column 1 shows the command text as stored.
  EXPECT_EQ(list.ItemText(Row(missing), 1), folder_.Path() + "\\gone.exe");
  EXPECT_EQ(list.ItemIndex(), 0);  // the first row is selected at start

  Select(present);
  EXPECT_EQ(window_->NameLabel->Caption(), present);
  EXPECT_EQ(window_->CommandLabel->Caption(), "\"" + program + "\"");
  EXPECT_EQ(window_->FolderLabel->Caption(), folder_.Path() + "\\Program Files\\app\\");
  // The red rows show in red on the screen.
  list.MakeVisible(Row(missing));
  uitest::Pump();
  RECT row{};
  ListView_GetItemRect(list.Handle(), Row(missing), &row, LVIR_BOUNDS);
  EXPECT_TRUE(uitest::ShowsColor(list.Handle(), RGB(255, 0, 0), &row));
}

TEST_F(PathsWindowTest, DeleteAsksAndSelectsTheRowBefore) {
  std::string first = paths_.Add("a.exe", "", "del_a");
  std::string second = paths_.Add("b.exe", "", "del_b");
  Open();
  int row = Row(second);
  Select(second);
  // The box shows the caption, the question, "\n\r" and the alias name. No leaves both the key and
  // the selection where they were.
  dialogs_.ExpectMessage("Confirmation\nDo you really want to delete this item?\n\r" + second, IDNO);
  window_->DeletePathEntry();
  EXPECT_TRUE(AppPathsGuard::Entry(second).Exists());
  EXPECT_EQ(window_->PathList->ItemIndex(), row);

  // Only the alias name is given here, because the full text was checked above.
  dialogs_.ExpectMessage(second, IDYES);
  window_->DeletePathEntry();
  EXPECT_FALSE(AppPathsGuard::Entry(second).Exists());
  EXPECT_EQ(Row(second), -1);
  // After a Yes the key and its row are gone, the row before the deleted one is selected, and the
  // name label follows it.
  EXPECT_EQ(window_->PathList->ItemIndex(), row - 1);
  EXPECT_EQ(window_->NameLabel->Caption(), window_->PathList->ItemText(row - 1));
  EXPECT_TRUE(AppPathsGuard::Entry(first).Exists());

  // A deletion the system refuses (the alias has a subkey) is told, and the alias stays listed.
  std::string held = paths_.Add("c.exe", "", "del_c");
  AppPathsGuard::Entry(held).Sub("Sub").SetString("", "x");
  // The alias was added after Open, so the list is reloaded before it can be selected.
  window_->LoadPathList();
  Select(held);
  dialogs_.ExpectMessage(held, IDYES);
  // The failure box holds the paths caption, the alias and " - ", followed by the system's error
  // text, which is left unmatched.
  dialogs_.ExpectMessage(kPathsCaption + std::string("\n") + held + " - ", IDOK);
  window_->DeletePathEntry();
  EXPECT_TRUE(AppPathsGuard::Entry(held).Exists());
  EXPECT_GE(Row(held), 0);
}

TEST_F(PathsWindowTest, NewEntryIsWrittenAsTypedAndSelected) {
  Open();
  std::string name = paths_.Name("new");
  // The texts are typed into the dialog exactly as given, with no quotes around the command.
  dialogs_.ExpectModal("Edit detals", FillAndOk(name, "C:\\Tools\\new.exe", "C:\\Tools"));
  window_->NewPathEntry();
  auto entry = AppPathsGuard::Entry(name);
  EXPECT_EQ(entry.GetString(""), "C:\\Tools\\new.exe");  // no quotes and no backslash added
  EXPECT_EQ(entry.GetString("Path"), "C:\\Tools");
  ASSERT_GE(Row(name), 0);
  EXPECT_EQ(window_->PathList->ItemIndex(), Row(name));
  // The new row is selected and shown red, as no file exists at C:\Tools\new.exe on the test
  // machine.
  EXPECT_EQ(window_->PathList->ItemTextColor(Row(name)), ui::clRed);
}

TEST_F(PathsWindowTest, NewEntryRefusesAnEmptyNameOrCommandAndAnExistingNameInOtherCase) {
  std::string existing = paths_.Add("old.exe", "C:\\old\\");
  Open();
  // Each refusal comes in a box of the main window; the dialog stays with what was typed and the focus in
  // the field to correct.
  struct Case {
    // `field` is a pointer to the PathEditDialog edit that must hold the focus after the refusal.
    // A command of a single space counts as empty, and the upper-cased existing name is refused,
    // so names are compared without regard to case.
    std::string name, command, message;
    ui::Edit* PathEditDialog::*field;
  } cases[] = {
      {"", "C:\\x.exe", "Zarnik Paths v 3.0\nEnter the name of Psevdonim!", &PathEditDialog::NameEdit},
      {paths_.Name("nocommand"), " ", "Zarnik Paths v 3.0\nEnter the command of Psevdonim!",
       &PathEditDialog::CommandEdit},
      {sys::UpperCase(existing), "C:\\other.exe", "This psevdonim name is already exists!", &PathEditDialog::NameEdit},
  };
  for (const Case& c : cases) {
    // The check runs right after OK while the dialog is still up. Owners().back() is the owner of
    // the last box shown, which must be the main window rather than the dialog.
    dialogs_.ExpectModal("PathEditDialog", FillAndOk(c.name, c.command, "C:\\", [&](PathEditDialog& d) {
                           EXPECT_TRUE(d.Visible());
                           EXPECT_EQ(d.GetModalResult(), ui::ModalResult::None);
                           EXPECT_EQ(d.NameEdit->Text(), c.name);
                           EXPECT_EQ(d.CommandEdit->Text(), c.command);
                           EXPECT_TRUE((d.*c.field)->Focused()) << c.message;
                           EXPECT_EQ(dialogs_.Owners().back(), window_->Handle()) << c.message;
                         }));
    // The refusal box appears during the OK click inside the modal, answered with OK.
    dialogs_.ExpectMessage(c.message, IDOK);
    window_->NewPathEntry();
  }
  // Nothing was written: the alias without a command has no key, and the existing alias keeps both
  // of its values.
  EXPECT_FALSE(AppPathsGuard::Entry(cases[1].name).Exists());
  EXPECT_EQ(AppPathsGuard::Entry(existing).GetString(""), "old.exe");
  EXPECT_EQ(AppPathsGuard::Entry(existing).GetString("Path"), "C:\\old\\");
  EXPECT_EQ(window_->PathList->ItemIndex(), Row(existing));
}

TEST_F(PathsWindowTest, EditKeepsTheValuesTheDialogDoesNotShowAndRenames) {
  std::string name = paths_.Add("C:\\a\\a.exe", "C:\\a\\");
  // UseUrl is a value that the edit dialog has no field for.
  AppPathsGuard::Entry(name).SetString("UseUrl", "1");
  Open();
  Select(name);
  dialogs_.ExpectModal("PathEditDialog", [](ui::Form& form) {
    auto& d = static_cast<PathEditDialog&>(form);
    // In Edit mode the fields come filled from the selected alias.
    EXPECT_EQ(d.GetMode(), PathEditDialog::Mode::Edit);
    EXPECT_EQ(d.CommandEdit->Text(), "C:\\a\\a.exe");
    EXPECT_EQ(d.FolderEdit->Text(), "C:\\a\\");
    d.OkButton->Click();  // no change
    return d.GetModalResult();
  });
  window_->EditPathEntry();
  // An OK with no change rewrites the alias without losing UseUrl.
  EXPECT_EQ(AppPathsGuard::Entry(name).GetString("UseUrl"), "1");
  EXPECT_EQ(AppPathsGuard::Entry(name).GetString(""), "C:\\a\\a.exe");

  std::string renamed = paths_.Name("renamed");
  // The row is selected again, because the edit reloaded the list.
  Select(name);
  dialogs_.ExpectModal("PathEditDialog", FillAndOk(renamed, "C:\\b\\b.exe", "C:\\b\\"));
  window_->EditPathEntry();
  // A rename moves the key: the old name is gone, and the new one holds the typed values and the
  // carried-over UseUrl.
  EXPECT_FALSE(AppPathsGuard::Entry(name).Exists());
  auto entry = AppPathsGuard::Entry(renamed);
  EXPECT_EQ(entry.GetString(""), "C:\\b\\b.exe");
  EXPECT_EQ(entry.GetString("Path"), "C:\\b\\");
  EXPECT_EQ(entry.GetString("UseUrl"), "1");
  EXPECT_EQ(window_->PathList->ItemIndex(), Row(renamed));
}

TEST_F(PathsWindowTest, EditRefusesARenameOntoAnotherAlias) {
  std::string first = paths_.Add("a.exe", "C:\\a\\");
  std::string second = paths_.Add("b.exe", "C:\\b\\");
  Open();
  Select(first);
  dialogs_.ExpectModal("PathEditDialog",
                       FillAndOk(second, "a2.exe", "", [](PathEditDialog& d) { EXPECT_TRUE(d.Visible()); }));
  dialogs_.ExpectMessage("This psevdonim name is already exists!", IDOK);
  window_->EditPathEntry();
  // Both aliases keep their stored values.
  EXPECT_EQ(AppPathsGuard::Entry(first).GetString(""), "a.exe");
  EXPECT_EQ(AppPathsGuard::Entry(second).GetString(""), "b.exe");
  EXPECT_EQ(AppPathsGuard::Entry(second).GetString("Path"), "C:\\b\\");
}

TEST_F(PathsWindowTest, BrowsingForTheCommandFillsAllThreeBoxes) {
  Open();
  dialogs_.ExpectModal("PathEditDialog", [](ui::Form& form) {
    auto& d = static_cast<PathEditDialog&>(form);
    d.NameEdit->SetText("x");
    // The open-file answer replaces the typed name "x" with the file name, fills the command with
    // the full path, and fills the folder with its directory plus a trailing backslash.
    d.CommandBrowse->Click();
    EXPECT_EQ(d.CommandEdit->Text(), "C:\\Tools\\foo.exe");
    EXPECT_EQ(d.NameEdit->Text(), "foo.exe");
    EXPECT_EQ(d.FolderEdit->Text(), "C:\\Tools\\");
    d.FolderBrowse->Click();
    // The folder picker's answer is put in as given, without a backslash added.
    EXPECT_EQ(d.FolderEdit->Text(), "C:\\Other");
    // Cancel, so the window writes nothing.
    return ui::ModalResult::Cancel;
  });
  // Scripted answers, taken in order: the file picker first, then the folder picker.
  dialogs_.ExpectOpenFile("", "C:\\Tools\\foo.exe");
  dialogs_.ExpectFolder("", "C:\\Other");
  window_->NewPathEntry();
}

TEST_F(PathsWindowTest, RunStartsTheCommandAsShown) {
  std::string name = paths_.Add("\"C:\\Tools\\foo.exe\" /x");
  Open();
  Select(name);
  // While the scope lives, starts go to the recording launcher, which keeps each call instead of
  // starting a process.
  sys::RecordingLauncher launcher;
  sys::LauncherScope scope(launcher);
  window_->RunPathEntry();
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].kind, "start");
  // The stored command, quotes and switch included, is passed as one file string and shown
  // normally.
  EXPECT_EQ(launcher.calls[0].file, "\"C:\\Tools\\foo.exe\" /x");
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWNORMAL);
}

TEST_F(PathsWindowTest, KeysOnTheListTheButtonsAndTheDialog) {
  std::string name = paths_.Add("a.exe");
  Open();
  Select(name);
  auto cancel = [](ui::Form&) { return ui::ModalResult::Cancel; };
  // F3 on the list and Enter on a button edit; Ins on the window makes a new entry.
  dialogs_.ExpectModal("PathEditDialog", cancel);
  window_->PathList->SetFocus();
  uitest::PostKey(window_->PathList->Handle(), VK_F3);
  uitest::Pump();
  dialogs_.ExpectModal("PathEditDialog", cancel);
  window_->NewButton->SetFocus();
  uitest::PostKey(window_->NewButton->Handle(), VK_RETURN);
  uitest::Pump();
  dialogs_.ExpectModal("PathEditDialog", [](ui::Form& form) {
    EXPECT_EQ(static_cast<PathEditDialog&>(form).GetMode(), PathEditDialog::Mode::New);
    return ui::ModalResult::Cancel;
  });
  uitest::PostKey(window_->Handle(), VK_INSERT);
  uitest::Pump();
  // Enter in a box and on the Cancel button is OK; Esc is Cancel.
  dialogs_.ExpectModal("PathEditDialog", [](ui::Form& form) {
    auto& d = static_cast<PathEditDialog&>(form);
    // The name is emptied so that Enter, taken as OK, is refused. Enter on the Cancel button is
    // also taken as OK and refused, which accounts for the two boxes scripted below.
    d.NameEdit->SetText("");
    d.NameEdit->SetFocus();
    uitest::PostKey(d.NameEdit->Handle(), VK_RETURN);
    uitest::Pump();
    d.CancelButton->SetFocus();
    uitest::PostKey(d.CancelButton->Handle(), VK_RETURN);
    uitest::Pump();
    EXPECT_EQ(d.GetModalResult(), ui::ModalResult::None);
    // Esc cancels even when it is sent to the browse button.
    uitest::PostKey(d.CommandBrowse->Handle(), VK_ESCAPE);
    uitest::Pump();
    EXPECT_EQ(d.GetModalResult(), ui::ModalResult::Cancel);
    return d.GetModalResult();
  });
  dialogs_.ExpectMessage("Enter the name of Psevdonim!", IDOK);
  dialogs_.ExpectMessage("Enter the name of Psevdonim!", IDOK);
  // The click opens the dialog scripted just above, the fourth one in this test.
  window_->NewButton->Click();
  // Del on the list deletes, Esc closes the window.
  dialogs_.ExpectMessage("Do you really want to delete this item?", IDNO);
  // Del on the list asks before deleting; No keeps the alias.
  uitest::PostKey(window_->PathList->Handle(), VK_DELETE);
  uitest::Pump();
  // Esc on the list closes the window.
  uitest::PostKey(window_->PathList->Handle(), VK_ESCAPE);
  uitest::Pump();
  EXPECT_FALSE(window_->Visible());
}

TEST_F(PathsWindowTest, ClosingSavesThePlacement) {
  Open();
  // The bounds set before Close are what the window writes to gandrupe.ini in the program folder.
  window_->SetBounds(30, 40, 500, 350);
  window_->Close();
  shared::StoredPlacement placement = ReadSmallToolSettings(folder_.Path() + "\\gandrupe.ini").placement;
  EXPECT_EQ(placement.screenX, 30);
  EXPECT_EQ(placement.screenY, 40);
  EXPECT_EQ(placement.width, 500);
  EXPECT_EQ(placement.height, 350);
  EXPECT_EQ(placement.windowState, 0);
}

TEST_F(PathsWindowTest, TextsComeFromTheLanguageFile) {
  std::string name = paths_.Add("a.exe");
  // Keys 12 and 16 of [MainWindow] and key 3 of [EditWindow] are present with empty text.
  Open(
      "[MainWindow]\r\n0=Pfade\r\n1=Neu\r\n5=Neuer Eintrag\r\n12=\r\n16=\r\n"
      "[EditWindow]\r\n0=Bearbeiten\r\n3=\r\n");
  EXPECT_EQ(window_->Caption(), "Pfade");
  // The application title follows the translated caption.
  EXPECT_EQ(ui::App().Title(), "Pfade");
  EXPECT_EQ(window_->NewButton->Caption(), "Neu");
  // A text the file lacks stays in English.
  EXPECT_EQ(window_->DeleteButton->Caption(), "Delete");
  // A present empty tooltip sets none.
  EXPECT_EQ(SendMessageW(window_->ToolTips()->Handle(), TTM_GETTOOLCOUNT, 0, 0), 7);
  Select(name);
  // The question between the caption and the alias name comes out empty, while the caption stays
  // in English.
  dialogs_.ExpectMessage("Confirmation\n\n\r" + name, IDNO);
  window_->DeletePathEntry();
  dialogs_.ExpectModal("Bearbeiten", [](ui::Form& form) {
    auto& d = static_cast<PathEditDialog&>(form);
    // An empty text gives an empty label, and a label not named in the file keeps its English
    // text.
    EXPECT_EQ(d.NameLabel->Caption(), "");
    EXPECT_EQ(d.CommandLabel->Caption(), "Command");
    return ui::ModalResult::Cancel;
  });
  window_->NewPathEntry();
}

TEST(PathsCommandLine, RegistersAnExistingFileAndTellsHowItWent) {
  AppPathsGuard paths;
  testing_support::TempFolder folder;
  // The process id makes the name unique to this run.
  std::string stem = "zarnik_cmdline_" + std::to_string(GetCurrentProcessId());
  std::string tool = folder.Write("Tools\\" + stem + ".exe", "MZ");
  std::string name = stem + ".exe";
  paths.Forget(name);
  // none.lng is never written, so the messages are the built-in English ones.
  PathsMessages messages = PathsMessages::Read(ToolTexts(folder.Path() + "\\none.lng"));
  ui::ScriptedDialogs dialogs;
  ui::DialogsScope scope(dialogs);
  std::vector<std::string> none, folderOnly{folder.Path() + "\\Tools"}, args{tool};
  // No arguments, or a folder in place of a file, register nothing and give false.
  EXPECT_FALSE(RegisterCommandLineFile(none, messages, WriteAppPath));
  EXPECT_FALSE(RegisterCommandLineFile(folderOnly, messages, WriteAppPath));

  // On success the box holds a leading newline, the file's path and the success text.
  dialogs.ExpectMessage("\n" + tool + " - The path succesfully added to psevdonims list!", IDOK);
  EXPECT_TRUE(RegisterCommandLineFile(args, messages, WriteAppPath));
  auto entry = AppPathsGuard::Entry(name);
  // The alias is the file name; the command is the quoted path, and Path is its folder with a
  // trailing backslash.
  EXPECT_EQ(entry.GetString(""), "\"" + tool + "\"");
  EXPECT_EQ(entry.GetString("Path"), folder.Path() + "\\Tools\\");

  // A name that is an alias already is replaced only after a Yes.
  entry.SetString("", "other.exe");
  // An alias that already exists under this name brings a question. No keeps the old command, and
  // the call still returns true.
  dialogs.ExpectMessage("This psevdonim name is already exists!\n" + name, IDNO);
  EXPECT_TRUE(RegisterCommandLineFile(args, messages, WriteAppPath));
  EXPECT_EQ(entry.GetString(""), "other.exe");
  // Yes replaces the command and is followed by the success box.
  dialogs.ExpectMessage(name, IDYES);
  dialogs.ExpectMessage("succesfully", IDOK);
  EXPECT_TRUE(RegisterCommandLineFile(args, messages, WriteAppPath));
  EXPECT_EQ(entry.GetString(""), "\"" + tool + "\"");

  // A write that fails is reported, not announced as done.
  entry.DeleteTree();
  auto failing = [](std::string_view, std::string_view, std::string_view) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  };
  // The box shows the path, " - " and the system's text for that error, and no success box
  // appears.
  dialogs.ExpectMessage(tool + " - " + sys::ErrorText(ERROR_ACCESS_DENIED), IDOK);
  EXPECT_TRUE(RegisterCommandLineFile(args, messages, failing));
  EXPECT_TRUE(dialogs.Satisfied()) << ::testing::PrintToString(dialogs.Failures());
}
