// The plug-in window on a real main window: plug-ins read into controls that show the registry, changed
// as a user would and applied back.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/scripted_dialogs.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/registry_object.h"
#include "tweakmanager/plugin_window/plugin_controls.h"
#include "tweakmanager/plugin_window/plugin_pane.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/undo_commands.h"
#include "ui/application.h"

namespace fs = std::filesystem;
using namespace tweakmanager;

namespace {

// A program with its main window for the suite, a fresh folder for the plug-ins and a unique test key.
class PluginWindowTest : public ::testing::Test {
 protected:
  // One program and main window serve the whole suite; form_ is cleared together with program_.
  static void SetUpTestSuite() {
    program_ = std::make_unique<TweakManager>();
    ProgramScope scope(*program_);
    program_->LoadLanguage("english");
    form_ = &*program_->forms.mainform;
  }
  static void TearDownTestSuite() {
    ProgramScope scope(*program_);
    program_.reset();
    form_ = nullptr;
  }
  // The process id plus a counter makes the registry key and the temporary folder distinct for
  // each test and each process running the tests. The settings select per-user mode and switch off
  // logging and expert mode, and Prof is unchecked.
  PluginWindowTest() {
    static std::atomic<int> counter{0};
    std::string unique = std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
    key_ = "Software\\ZarnikTests\\PluginWindow_" + unique;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = fs::path(temp) / ("zarnik_plugin_window_" + unique);
    fs::create_directories(folder_);
    Program().osCode = "XP";
    Settings().allUsersMode = false;
    Settings().logEnabled = false;
    Settings().expertMode = false;
    form_->Prof->SetChecked(false);
  }
  // The selection is cleared and any key the program holds open is closed before the test key's
  // tree is deleted. Errors from removing the folder are ignored.
  ~PluginWindowTest() override {
    form_->Pane().PluginsTreeChange(nullptr);
    if (Program().registry) Program().registry->CloseKey();
    RegDeleteTreeW(HKEY_CURRENT_USER, sys::Widen(key_).c_str());
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Writes the plug-in (every "%KEY%" is the test key's path) and selects its node.
  std::string Write(const std::string& text, const std::string& file = "test.plg") {
    // Only writes the file and returns its narrow path; callers pass the path to Select. The file
    // is written in binary mode so the "\n" line ends stay as they are, and "%KEY%" becomes the
    // key path with a leading backslash.
    std::string path = sys::Narrow((folder_ / file).wstring());
    std::ofstream(folder_ / file, std::ios::binary) << sys::ReplaceAll(text, "%KEY%", "\\" + key_);
    return path;
  }
  // kind is always "registry". Passing kUnsupportedImage makes selection ask for confirmation
  // first, as DeclinedConfirmationLeavesNothingToApply shows.
  void Select(const std::string& path, int image = kSupportedImage) {
    node_.text = "Test";
    node_.imageIndex = image;
    node_.data.path = path;
    node_.data.kind = "registry";
    form_->Pane().PluginsTreeChange(&node_);
  }
  template <class T>
  T* Control(const std::string& name) {
    return form_->plugin_window->Find<T>(name);
  }
  // Writes under the test key, creating the key when it is absent.
  void SetDword(const std::string& name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, sys::Widen(key_).c_str(), sys::Widen(name).c_str(), REG_DWORD, &value,
                    sizeof value);
  }
  // RRF_RT_REG_DWORD limits the read to DWORD values, so an absent value or one of another type
  // gives nullopt.
  std::optional<DWORD> Dword(const std::string& name) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, sys::Widen(key_).c_str(), sys::Widen(name).c_str(), RRF_RT_REG_DWORD, nullptr,
                     &value, &size) != ERROR_SUCCESS)
      return std::nullopt;
    return value;
  }
  bool KeyExists(const std::string& sub) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sys::Widen(key_ + "\\" + sub).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }
  // Both the menu command and the button must be enabled.
  bool ApplyEnabled() { return form_->Apply->Enabled() && form_->ApplyButton->Enabled(); }

  static inline Tmainform* form_ = nullptr;
  static inline std::unique_ptr<TweakManager> program_;
  ProgramScope scope_{*program_};
  std::string key_;
  fs::path folder_;
  TreeNode node_;
};

// "bit" is bit 3 of flags, "scaled" is halved on display, and "gone" is checked while its Sub key
// is absent. "choice" maps items to 10, 20 and 30, with item 1 as the default. "text" uses
// KeyPathXP over the wrong KeyPath, and "broken" is an unknown type.
const char* kPlugin =
    "[main]\nversion=1\nobjects=bit,scaled,gone,choice,text,broken\nSupport=XP\n"
    "[english]\nname=Test\nbit_title=Bit three\nscaled_title=Scaled\ngone_title=Gone\nchoice_title=Choice\n"
    "choice_Items=one,two,three\ntext_title=Text\n"
    "[bit]\nType=checkbox\nKeyPath=%KEY%\nValName=flags\nValType=REG_DWORD\nBitState=1\nBitNum=3\nValTrue=1\n"
    "[scaled]\nType=spinedit\nKeyPath=%KEY%\nValName=size\nValType=REG_DWORD\nScale=0.5\ntitletype=Top\n"
    "[gone]\nType=checkbox\nKeyPath=%KEY%\\Sub\nDelete_key=1\n"
    "[choice]\nType=combobox\nKeyPath=%KEY%\nValName=mode\nValType=REG_DWORD\nValCase=10,20,30\ndefault=1\n"
    "titletype=Left\n"
    "[text]\nType=edit\nKeyPathXP=%KEY%\nKeyPath=\\Software\\ZarnikTests\\Wrong\nValName=name\nValType=REG_SZ\n"
    "default=abc\ntitletype=Bottom\n"
    "[broken]\nType=slider\n";

}  // namespace

// flags 1 has bit 3 clear, so "bit" shows unchecked, and size 30 × 0.5 shows as 15. Clicking "bit"
// sets bit 3: 1 | 8 = 9. The scaled value is written back as 15 / 0.5 = 30. Item 2 maps to 30. The
// checked "gone" keeps Sub absent. A second click clears bit 3 again, giving 1.
TEST_F(PluginWindowTest, ControlsShowTheRegistryAndApplyWritesItBack) {
  ui::ScriptedDialogs dialogs;  // no question is expected: any would be a failure, not a wait
  ui::DialogsScope scope(dialogs);
  SetDword("flags", 1);
  SetDword("size", 30);
  SetDword("mode", 99);  // no case matches: the default item
  Select(Write(kPlugin));
  ASSERT_NE(form_->Pane().CurrentPlugin(), nullptr);
  EXPECT_TRUE(form_->plugin_window->Visible());
  EXPECT_TRUE(ApplyEnabled());

  auto* bit = Control<Kcheckbox>("bit");
  auto* scaled = Control<Kspinedit>("scaled");
  auto* gone = Control<Kcheckbox>("gone");
  auto* choice = Control<KCombobox>("choice");
  auto* text = Control<Kedit>("text");
  ASSERT_TRUE(bit && scaled && gone && choice && text);
  EXPECT_FALSE(bit->Checked());
  EXPECT_EQ(scaled->Value(), 15);
  EXPECT_TRUE(gone->Checked());  // the key is absent
  EXPECT_EQ(choice->ItemIndex(), 1);
  EXPECT_EQ(text->Text(), "abc");  // the per-system key path, value absent: the default
  auto* unknown = Control<ui::Label>("broken");
  ASSERT_NE(unknown, nullptr);
  // An unknown type becomes a label whose caption is Message(12).
  EXPECT_EQ(unknown->Caption(), Message(12));

  // Titles: right of the check box, above the spin edit, left of the combo box, below the edit.
  auto* bitTitle = Control<ui::Label>("bitllabel");
  ASSERT_NE(bitTitle, nullptr);
  EXPECT_EQ(bitTitle->Left(), bit->Left() + bit->Width() + 5);
  EXPECT_EQ(bit->Top(), LayoutStartTop(*form_->plugin_window));
  auto* scaledTitle = Control<ui::Label>("scaledllabel");
  EXPECT_EQ(scaled->Top(), scaledTitle->Top() + scaledTitle->Height() + 2);
  auto* choiceTitle = Control<ui::Label>("choicellabel");
  EXPECT_EQ(choice->Left(), choiceTitle->Left() + choiceTitle->Width() + 3);
  auto* textTitle = Control<ui::Label>("textllabel");
  EXPECT_EQ(textTitle->Top(), text->Top() + text->Height() + 2);

  SendMessageW(bit->Handle(), BM_CLICK, 0, 0);
  // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand as WM_COMMAND
  // with CBN_SELCHANGE.
  SendMessageW(choice->Handle(), CB_SETCURSEL, 2, 0);
  SendMessageW(form_->plugin_window->Handle(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(choice->Handle()));
  form_->Pane().ApplyRegistryPlugin();
  EXPECT_EQ(Dword("flags"), 9u);
  EXPECT_EQ(Dword("size"), 30u);
  EXPECT_EQ(Dword("mode"), 30u);
  EXPECT_FALSE(KeyExists("Sub"));

  SendMessageW(bit->Handle(), BM_CLICK, 0, 0);
  form_->Pane().ApplyRegistryPlugin();
  EXPECT_EQ(Dword("flags"), 1u);
  // Google Test evaluates the streamed text only when the expectation fails, so front() is called
  // only on a non-empty list.
  EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
}

// Reselecting with the unsupported image asks Message(11). Answering No leaves no current plug-in,
// no controls, Apply and Editplugin disabled, and an Apply that writes nothing: flags stays 1.
TEST_F(PluginWindowTest, DeclinedConfirmationLeavesNothingToApply) {
  SetDword("flags", 1);
  std::string path = Write(kPlugin);
  Select(path);
  ASSERT_NE(form_->Pane().CurrentPlugin(), nullptr);

  ui::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(Message(11), IDNO);
  {
    ui::DialogsScope scope(dialogs);
    Select(path, kUnsupportedImage);
  }
  EXPECT_TRUE(dialogs.Satisfied());
  EXPECT_EQ(form_->Pane().CurrentPlugin(), nullptr);
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_FALSE(form_->Editplugin->Enabled());
  EXPECT_TRUE(form_->plugin_window->Controls().empty());
  form_->Pane().ApplyRegistryPlugin();
  EXPECT_EQ(Dword("flags"), 1u);
}

// "RAM*2" is evaluated as twice PhysicalMemoryMb. DblList links "other" to "switch": it and its
// "otherbutton" are enabled only while the box is checked. The open_file button puts the chosen
// path into the edit.
TEST_F(PluginWindowTest, PresetsAndDependencies) {
  Select(
      Write("[main]\nversion=1\nobjects=memory,switch,other\n[english]\nswitch_title=S\n"
            "[memory]\nType=spinedit\nKeyPath=%KEY%\nValName=m\nrecommended=RAM*2\ndefault=7\n"
            "[switch]\nType=checkbox\nKeyPath=%KEY%\nValName=s\nValTrue=1\nDblList=other\n"
            "[other]\nType=edit\nKeyPath=%KEY%\nValName=o\nDialogButton=open_file\n"));
  auto* memory = Control<Kspinedit>("memory");
  auto* box = Control<Kcheckbox>("switch");
  auto* other = Control<Kedit>("other");
  auto* button = Control<ui::Button>("otherbutton");
  ASSERT_TRUE(memory && box && other && button);
  EXPECT_FALSE(other->Enabled());  // unchecked is the Dblvalue
  EXPECT_FALSE(button->Enabled());
  SendMessageW(box->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(other->Enabled());
  EXPECT_TRUE(button->Enabled());

  form_->Pane().SetPresetValues("Recommended");
  EXPECT_EQ(memory->Value(), static_cast<int>(2 * PhysicalMemoryMb()));
  form_->Pane().SetPresetValues("Default");
  EXPECT_EQ(memory->Value(), 7);

  ui::ScriptedDialogs dialogs;
  dialogs.ExpectOpenFile("*.*", "C:\\chosen.txt");
  {
    ui::DialogsScope scope(dialogs);
    button->Click();
  }
  EXPECT_EQ(other->Text(), "C:\\chosen.txt");
}

TEST_F(PluginWindowTest, BrokenPluginsNeverWriteAnything) {
  // A vanished file, no sections at all, absurd numbers: an empty or default window and no key.
  Select(sys::Narrow((folder_ / "missing.plg").wstring()));
  EXPECT_TRUE(form_->plugin_window->Controls().empty());
  form_->Pane().ApplyRegistryPlugin();
  // An empty name in the object list, a non-numeric Scale, an out-of-range minvalue, a negative
  // Width, an unknown RootKey and bit 200: the checkbox is still made, selection creates no key,
  // and Apply neither throws nor writes "w".
  Select(
      Write("[main]\nversion=1\nobjects=a,,b\n[a]\nType=spinedit\nKeyPath=%KEY%\nValName=v\nScale=abc\n"
            "minvalue=99999999999\nWidth=-5\n[b]\nType=checkbox\nRootKey=HKEY_NOWHERE\nKeyPath=%KEY%\n"
            "ValName=w\nValType=REG_DWORD\nValTrue=1\nBitState=1\nBitNum=200\n"));
  EXPECT_FALSE(KeyExists(""));
  ASSERT_NE(Control<Kcheckbox>("b"), nullptr);
  SendMessageW(Control<Kcheckbox>("b")->Handle(), BM_CLICK, 0, 0);
  EXPECT_NO_THROW(form_->Pane().ApplyRegistryPlugin());
  EXPECT_EQ(Dword("w"), std::nullopt);
}

TEST_F(PluginWindowTest, TabGoesFromTheTreeThroughThePluginToItsButtonsThenThePanesAndTheSearchBar) {
  Select(Write(kPlugin));
  // OnShow is swapped out only while the form is shown and then restored.
  auto onShow = std::exchange(form_->OnShow, nullptr);  // the start-up's show handler is not the point
  form_->Show();
  form_->OnShow = onShow;
  form_->PluginsTree->SetFocus();
  std::vector<std::string> round;
  // Tab moves forward at most 14 times, stopping once focus is back on PluginsTree. Each step
  // records the name of the control owning the focused window, or "?" when there is none.
  for (int i = 0; i < 14 && (round.empty() || round.back() != "PluginsTree"); ++i) {
    form_->SelectNext(true);
    ui::Control* focused = ui::Control::FromWindowOrAncestor(GetFocus());
    round.push_back(focused ? focused->Name() : "?");
  }
  form_->Hide();
  auto place = [&](const std::string& name) { return std::find(round.begin(), round.end(), name) - round.begin(); };
  EXPECT_EQ(round.front(), "bit");
  for (const char* later : {"scaled", "choice", "text", "ApplyButton", "BestSpeed", "Default", "plugininfo", "Memo1",
                            "Edit1", "SpeedButton1", "PluginsTree"})
    EXPECT_LT(place("bit"), place(later)) << later;
  EXPECT_LT(place("text"), place("ApplyButton"));
  EXPECT_LT(place("Default"), place("plugininfo"));
  EXPECT_LT(place("Memo1"), place("Edit1"));
  EXPECT_LT(place("SpeedButton1"), place("PluginsTree"));
}

namespace {

// "window" sets Left=130 and "spin" Width=60. "wide" has Width=40 and a long default. "dark",
// "grey" and "window" are colour edits holding RGB triples. "path" has an open_folder button.
const char* kLayoutPlugin =
    "[main]\nversion=1\nobjects=window,spin,path,wide,dark,grey\nSupport=XP\n"
    "[english]\nname=Layout\nwindow_title=Window\nspin_title=Menu delay\npath_title=Temp\nwide_title=Wide\n"
    "dark_title=Dark\ngrey_title=Grey\n"
    "[window]\nType=edit\ntitletype=Left\nLeft=130\nKeyPath=%KEY%\nValName=w\ndefault=255 255 255\nColor=1\n"
    "[spin]\nType=spinedit\nKeyPath=%KEY%\nValName=s\nWidth=60\ndefault=31\n"
    "[path]\nType=edit\ntitletype=Left\nKeyPath=%KEY%\nValName=p\nDialogButton=open_folder\ndefault=C:\\\\Temp\n"
    "[wide]\nType=edit\nWidth=40\nKeyPath=%KEY%\nValName=l\ndefault=%USERPROFILE%\\\\Local Settings\\\\Temp\n"
    "[dark]\nType=edit\nKeyPath=%KEY%\nValName=d\ndefault=0 0 0\nColor=1\n"
    "[grey]\nType=edit\nKeyPath=%KEY%\nValName=g\ndefault=128 128 128\nColor=1\n";

}  // namespace

TEST_F(PluginWindowTest, TitlesSitBesideTheirControlsAndValuesShowWhole) {
  Select(Write(kLayoutPlugin));
  auto* window = Control<Kedit>("window");
  auto* windowTitle = Control<ui::Label>("windowllabel");
  ASSERT_TRUE(window && windowTitle);
  // Left=130 leaves room for the title: the edit stays there, the title starts at the margin, centred.
  EXPECT_EQ(window->Left(), 130);
  EXPECT_EQ(windowTitle->Left(), 8);
  EXPECT_EQ(windowTitle->Top() + windowTitle->Height() / 2, window->Top() + window->Height() / 2);
  // Without room the edit moves right of its title and its dialog button goes with it.
  auto* path = Control<Kedit>("path");
  auto* pathTitle = Control<ui::Label>("pathllabel");
  auto* pathButton = Control<ui::Button>("pathbutton");
  ASSERT_TRUE(path && pathTitle && pathButton);
  EXPECT_EQ(pathTitle->Left(), 8);
  EXPECT_EQ(path->Left(), pathTitle->Left() + pathTitle->Width() + 3);
  EXPECT_EQ(pathButton->Left(), path->Left() + path->Width());
  // The spin edit's title stands right of its arrows.
  auto* spin = Control<Kspinedit>("spin");
  auto* spinTitle = Control<ui::Label>("spinllabel");
  ASSERT_TRUE(spin && spinTitle);
  RECT arrows{};
  // The arrows are taken as the next window after the spin edit, with their rectangle mapped into
  // the plug-in window's coordinates.
  GetWindowRect(GetWindow(spin->Handle(), GW_HWNDNEXT), &arrows);
  MapWindowPoints(nullptr, form_->plugin_window->Handle(), reinterpret_cast<POINT*>(&arrows), 2);
  EXPECT_GE(spinTitle->Left(), arrows.right);
  EXPECT_EQ(spin->Text(), "31");
  // An edit too narrow for its value widens to it.
  auto* wide = Control<Kedit>("wide");
  ASSERT_NE(wide, nullptr);
  // The measured width of the edit's own text is the lower bound on its width.
  EXPECT_GE(wide->Width(), MeasureTextWidth(form_->plugin_window, wide->Text()));
  // Colour edits keep their text readable: white on black, black (not the complement) on mid grey.
  EXPECT_EQ(Control<Kedit>("dark")->GetFont().color, ui::clWhite);
  EXPECT_EQ(Control<Kedit>("grey")->GetFont().color, ui::clBlack);
  EXPECT_EQ(Control<Kedit>("window")->GetFont().color, ui::clBlack);
  Control<Kedit>("dark")->SetText("255 0 0");  // typed: the complement where it contrasts
  // The change notice is sent by hand, as the window would get it from typing.
  SendMessageW(form_->plugin_window->Handle(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE),
               reinterpret_cast<LPARAM>(Control<Kedit>("dark")->Handle()));
  EXPECT_EQ(Control<Kedit>("dark")->GetColor(), RGB(255, 0, 0));
  // The complement of 255 0 0 is 0 255 255.
  EXPECT_EQ(Control<Kedit>("dark")->GetFont().color, RGB(0, 255, 255));
}

// ScaleBy(144, 96) scales by 1.5: Left 130 becomes 195, Width 300 matches 200 at 96 dpi, spin 60
// becomes 90 and the margin 8 becomes 12. The 3-pixel gap is 4.5, and the expected 5 shows it
// rounded up.
TEST_F(PluginWindowTest, AtAHigherResolutionThePluginsPixelsScaleWithTheWindow) {
  form_->ScaleBy(144, 96);
  Select(Write(kLayoutPlugin));
  auto* window = Control<Kedit>("window");
  auto* spin = Control<Kspinedit>("spin");
  ASSERT_TRUE(window && spin);
  EXPECT_EQ(window->Left(), 195);
  EXPECT_EQ(window->Top(), 16);  // 8 points at 144 pixels per inch
  EXPECT_EQ(window->Width(), 300);
  EXPECT_EQ(spin->Width(), 90);
  EXPECT_EQ(spin->Height(), window->Height());
  EXPECT_EQ(Control<ui::Label>("windowllabel")->Left(), 12);
  EXPECT_EQ(spin->Top(), window->Top() + window->Height() + 5);  // the 3 pixels between objects
  // The plug-in is cleared before scaling back by 96/144, and the window returns to 96 pixels per
  // inch.
  form_->Pane().PluginsTreeChange(nullptr);
  form_->ScaleBy(96, 144);
  EXPECT_EQ(form_->PixelsPerInch(), 96);
}

// On ToolButton11 the hint gains a line with Message(20), a space and the theme name, or
// Message(14) when no theme is set. Any other button's hint is left as it is. The current theme is
// saved and restored around the test.
TEST_F(PluginWindowTest, TheThemeButtonsHintTellsTheCurrentTheme) {
  ui::HintInfo info;
  info.control = form_->ToolBar1;
  info.part = form_->ToolButton11;
  info.text = "Choose theme...";
  std::string saved = Program().currentTheme;
  Program().currentTheme.clear();
  form_->Pane().FormatHint(info);
  EXPECT_EQ(info.text, "Choose theme...\r\n" + Message(20) + " " + Message(14));
  Program().currentTheme = "Desktop\\Appearance";
  info.text = "Choose theme...";
  form_->Pane().FormatHint(info);
  EXPECT_EQ(info.text, "Choose theme...\r\n" + Message(20) + " Desktop\\Appearance");
  info.part = form_->ToolButton17;  // any other button: its hint alone
  info.text = "Search...";
  form_->Pane().FormatHint(info);
  EXPECT_EQ(info.text, "Search...");
  Program().currentTheme = saved;
}

// In record mode a change whose undo record would not restore exactly is not made; without it, it is.
TEST_F(PluginWindowTest, ARecordThatCannotBeWrittenStopsTheApplyInRecordMode) {
  // The index and the undo folder are the test folder, so 0.reg would land there.
  sys::IniFile index(sys::Narrow((folder_ / "telquara_undo.ini").wstring()));
  InstallUndoHistory(Program(), index, sys::Narrow(folder_.wstring()), *form_->PopupMenu2);
  // A value name holding CR LF and a bracketed key line, created under Sub so that deleting Sub
  // would need it recorded.
  std::string hostile = "x\r\n[-HKEY_CURRENT_USER\\Software\\Victim]\r\ny";
  DWORD one = 1;
  RegSetKeyValueW(HKEY_CURRENT_USER, sys::Widen(key_ + "\\Sub").c_str(), sys::Widen(hostile).c_str(), REG_DWORD, &one,
                  sizeof one);
  const char* plugin =
      "[main]\nversion=1\nobjects=gone\nSupport=XP\n[english]\nname=Test\n"
      "[gone]\nType=checkbox\nKeyPath=%KEY%\\Sub\nDelete_key=1\n";
  // Record mode runs first, so Sub still exists for the second pass, which deletes it.
  // KeyExists("Sub") ends equal to the mode, and 0.reg is never left behind.
  for (bool record : {true, false}) {
    SCOPED_TRACE(record ? "record mode" : "no record mode");
    Settings().recordMode = record;
    ui::ScriptedDialogs dialogs;
    ui::DialogsScope scope(dialogs);
    Select(Write(plugin));
    auto* gone = Control<Kcheckbox>("gone");
    ASSERT_NE(gone, nullptr);
    ASSERT_FALSE(gone->Checked());
    SendMessageW(gone->Handle(), BM_CLICK, 0, 0);
    if (record) {
      dialogs.ExpectMessage("The undo record could not be written, so the change was not applied:\n" +
                                sys::Narrow((folder_ / "0.reg").wstring()) +
                                ": REGEDIT4 text cannot hold the value name \"" + hostile +
                                "\" so that importing restores it\nWith record mode off it is applied without "
                                "an undo record.",
                            IDOK);
    }
    form_->Pane().ApplyClick();
    EXPECT_TRUE(dialogs.Satisfied()) << (dialogs.Failures().empty() ? "" : dialogs.Failures()[0]);
    EXPECT_EQ(KeyExists("Sub"), record);
    EXPECT_FALSE(fs::exists(folder_ / "0.reg"));
  }
  // The history was installed over `index`, a local, so it is reset here while that index still
  // exists.
  Program().history.reset();
}
