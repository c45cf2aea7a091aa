// Texts of the windows from the language file, by the caption rule of the language applier.
#include <string>

#include "shared/language.h"
#include "shared/language_applier.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

using Key = shared::CaptionKey;

// Section "MainMenu": key, menu item.
constexpr Key kMainMenu[] = {
    {0, "File1"},
    {1, "Exit1"},
    {2, "View1"},
    {3, "Filter1"},
    {4, "show_only_support"},
    {5, "show_only_favorites"},
    {6, "show_only_new"},
    {7, "show_only_danger"},
    {8, "N10"},
    {9, "notpath"},
    {10, "Prof"},
    {11, "ShowInfo"},
    {12, "Undo1"},
    {13, "Cancellastchange1"},
    {14, "Cancelchange1"},
    {15, "Savecurrentsystemstate1"},
    {16, "Action1"},
    {17, "Apply"},
    {18, "Refreshall"},
    {19, "N22"},
    {20, "N23"},
    {21, "N26"},
    {22, "N25"},
    {23, "N27"},
    {24, "newplugin"},
    {25, "Editplugin"},
    {26, "addfavorites"},
    {27, "Rec"},
    {28, "Options1"},
    {29, "N9"},
    {30, "N2"},
    {31, "N3"},
    {32, "About1"},
    {33, "Fisrt1"},
    {34, "ClearUndohistory1"},
    {35, "Recommended1"},
    {36, "SearchMenu"},
    {37, "ShowStatistic1"},
    {38, "Restart1"},
    {39, "Tips1"},
    {41, "AllUsersmode1"},
    {42, "ShowToolbar1"},
    {43, "Addtotheme2"},
    {44, "Search"},
    {45, "Tools1"},
    {46, "Favorities1"},
    {47, "Loadallfavoritiesintree1"},
    {48, "Editfavorities1"},
    {49, "ShowThemesPanel1"},
    {50, "Changesystem"},
    {56, "ToolbarMenu"},
    {57, "Settings1"},
    {58, "Skins1"},
    {60, "Showplugininfo1"},
    {61, "Showlogwindow1"},
    {62, "Showseachbar1"},
    {63, "LogFile1"},
    {67, "CopyInfotoclipboard1"},
    {68, "Language1"},
    {69, "SystemDefault1"},
    {70, "Savesettingtofile1"},
};

// Tree pop-up items that take the text of a main-menu item.
constexpr Key kTreeMenuCopies[] = {
    {19, "N14"}, {20, "N15"}, {25, "N16"},        {22, "N17"},         {23, "N19"},
    {21, "N20"}, {26, "N1"},  {24, "Newplugin1"}, {43, "Addtotheme1"}, {70, "Savesettingstofile1"},
};

// Tool buttons whose hint is the text of a main-menu item.
constexpr Key kToolButtonHints[] = {
    {13, "ToolButton14"}, {27, "recbutton"},    {11, "ToolButton3"},  {5, "ToolButton7"},  {4, "ToolButton10"},
    {6, "ToolButton8"},   {7, "ToolButton9"},   {9, "ToolButton12"},  {8, "ToolButton11"}, {32, "ToolButton6"},
    {38, "ToolButton2"},  {41, "ToolButton16"}, {44, "ToolButton17"},
};

// Section "Popupmenu3": the restart actions, each to the Restart menu's item and its tool-bar twin.
struct Twin {
  // Key in section "Popupmenu3", shared by both items of the pair.
  int key;
  // Name of the Restart menu item that receives the text read from the file.
  const char* menuItem;
  // Name of the tool-bar item given the same text; skipped when the main window has no component
  // by that name.
  const char* toolItem;
};
// Keys 0 to 4; the two item names are numbered independently, so key 2 goes to "RebootComputer2"
// on the menu and to "RebootComputer1" on the tool bar.
constexpr Twin kRestart[] = {
    {0, "ReloadExplorer1", "ReloadExplorer2"},     {1, "Logoff1", "Logoff2"},
    {2, "RebootComputer2", "RebootComputer1"},     {3, "RestartWindows1", "RestartWindows2"},
    {4, "ShutdownComputer2", "ShutdownComputer1"},
};

// Sections "Popupmenu4", "ImageMenu" and "OSForm" each number their items from 0 with no gap, and
// all three are read through Captions.
constexpr Key kPopupMenu4[] = {{0, "hidebutton"}, {1, "ChangeToolBar"}};
constexpr Key kImageMenu[] = {{0, "Change1"}, {1, "View2"}, {2, "Clear1"}, {3, "Restore1"}};
constexpr Key kOsForm[] = {{0, "Label1"}, {1, "RadioGroup1"}, {2, "Button1"}, {3, "Button2"}};
// Keys beyond the designed ones: the search bar's button (section "MainMenu"), the caption of the
// operating-system choice ("OSForm") and of the picture viewer ("ViewForm").
constexpr int kSearchBarButtonKey = 71;
// Key 4 follows the four controls 0 to 3 of kOsForm, so this window's caption comes last in its
// section, unlike the windows in ApplyTexts' caption list, which use key 0.
constexpr int kOsFormCaptionKey = 4;

// Section "ToolEditForm" (key 0, the caption, is read with the other window captions).
constexpr Key kToolEditForm[] = {{1, "Label1"},    {2, "Label2"},    {3, "Label3"},  {4, "Label4"},
                                 {5, "CheckBox1"}, {6, "CheckBox2"}, {7, "BitBtn1"}, {8, "BitBtn2"}};

// Key 6 is beyond the designed ones: the window's own "Show tips next time" box.
constexpr Key kTipsForm[] = {{1, "Label1"},  {2, "BitBtn1"}, {3, "BitBtn2"},
                             {4, "BitBtn3"}, {5, "Label2"},  {6, "CheckBox1"}};
// Key 0 of "IconForm", the caption, is read in ApplyTexts' caption list, so this table starts at
// 1.
constexpr Key kIconForm[] = {{1, "Label1"},       {2, "Label3"},       {3, "Label5"},
                             {4, "SpeedButton1"}, {5, "SpeedButton2"}, {6, "SpeedButton3"}};
// Keys 0 to 15: the count captions Label1, Label3, ... Label31.
constexpr Key kStatisticForm[] = {{0, "Label1"},   {1, "Label3"},   {2, "Label5"},   {3, "Label7"},
                                  {4, "Label9"},   {5, "Label11"},  {6, "Label13"},  {7, "Label15"},
                                  {8, "Label17"},  {9, "Label19"},  {10, "Label21"}, {11, "Label23"},
                                  {12, "Label25"}, {13, "Label27"}, {14, "Label29"}, {15, "Label31"}};

using Applier = shared::LanguageApplier;

// Reads the main-menu section first, then derives every copied text and hint from captions already
// set; a copy made before Captions would carry the design-time text. Copy takes the receiving
// component first, as the tree-copy loop shows by passing the pop-up item before its main-menu
// source.
void ApplyMainMenu(const Applier& a, Tmainform& main) {
  a.Captions("MainMenu", main, kMainMenu);
  Applier::Copy(main.ApplyButton, main.Apply);
  Applier::Copy(main.BestSpeed, main.Recommended1);
  Applier::Copy(main.Default, main.SystemDefault1);
  // For each pop-up item, the inner loop finds the main-menu entry with the same key; every key
  // here (19 to 26, 43 and 70) is in kMainMenu, so source is set, and key 25, for example, gives
  // "N16" the text of "Editplugin".
  for (const Key& k : kTreeMenuCopies) {
    const Key* source = nullptr;
    for (const Key& m : kMainMenu)
      if (m.key == k.key) source = &m;
    Applier::Copy(main.FindComponent(k.name), main.FindComponent(source->name));
  }
  // Key 71 has no entry in kMainMenu, so the search bar's button is read on its own after the
  // table.
  a.Caption("MainMenu", kSearchBarButtonKey, main.SpeedButton1);
  main.ApplyButton->SetHint(main.Apply->Caption());
  // Hints come from the main-menu items' captions, already translated; a button the window lacks
  // is skipped. Key 32, for example, gives "ToolButton6" the text of "About1".
  for (const Key& k : kToolButtonHints) {
    ui::Component* button = main.FindComponent(k.name);
    for (const Key& m : kMainMenu)
      if (m.key == k.key && button) button->SetHint(main.FindComponent(m.name)->Caption());
  }
}

// Each action is read once and the returned text is reused for the tool-bar twin, so both show the
// same words; a missing twin leaves only the menu item set.
void ApplyRestartMenus(const Applier& a, Tmainform& main) {
  for (const Twin& t : kRestart) {
    std::string text = a.Caption("Popupmenu3", t.key, main.FindComponent(t.menuItem));
    if (ui::Component* twin = main.FindComponent(t.toolItem)) twin->SetCaption(text);
  }
}

constexpr Key kFavoritiesForm[] = {{1, "BitBtn5"}, {2, "BitBtn6"}, {3, "BitBtn7"}, {4, "BitBtn4"}};

// Buttons take keys 1 to 4 and the list view's columns start at key 5; the window caption, key 0,
// is set in ApplyTexts before this runs.
void ApplyFavForm(const Applier& a, TFavForm& form) {
  a.Captions("FavoritiesForm", form, kFavoritiesForm);
  a.Columns("FavoritiesForm", 5, form.ListView1, 0, 2);
}

}  // namespace

// The main window is handled alone and returns early. Any other window first gets its caption if
// it is in the caption list, then the texts for its own type, found by dynamic_cast.
void TweakManager::ApplyTexts(ui::Form& form, const shared::LanguageApplier& a) {
  // The language file itself, for windows that read their own texts (tool bar, search, settings)
  // and for the picture-button hints.
  const sys::IniSource& file = a.File();
  // Null when the main window has not been created; the branches that copy main-menu captions then
  // leave the window's own caption.
  Tmainform* main = forms.mainform.IfCreated();
  // The forms are compared by address; a null main never equals a real form.
  if (&form == main) {
    ApplyMainMenu(a, *main);
    // The image menu, restart menus and "Popupmenu4" items are components of the main window, so
    // they are read with it.
    a.Captions("ImageMenu", *main, kImageMenu);
    ApplyRestartMenus(a, *main);
    a.Captions("Popupmenu4", *main, kPopupMenu4);
    return;
  }
  // Windows whose key 0 of their section is the window's caption.
  const std::pair<const ui::Form*, const char*> captions[] = {
      {forms.FavForm.IfCreated(), "FavoritiesForm"}, {forms.ToolBarForm.IfCreated(), "ToolBarForm"},
      {forms.LogForm.IfCreated(), "LogForm"},        {forms.addthemeform.IfCreated(), "addthemeform"},
      {forms.Form3.IfCreated(), "IconForm"},         {forms.Form8.IfCreated(), "SearchForm"},
      {forms.Form7.IfCreated(), "PassForm"},         {forms.Tooleditform.IfCreated(), "ToolEditForm"},
      {forms.Form1.IfCreated(), "Theme Form"},       {forms.FormTips.IfCreated(), "Tips Form"},
  };
  // Windows not yet created give null entries, which never match &form.
  for (const auto& [window, section] : captions)
    if (window == &form) a.Caption(section, 0, &form);
  // A window can get both its caption above and the texts below; the favourites window gets key 0
  // there and keys 1 to 5 in ApplyFavForm.
  if (auto* favorites = dynamic_cast<TFavForm*>(&form)) ApplyFavForm(a, *favorites);
  if (auto* bar = dynamic_cast<TToolBarForm*>(&form)) bar->ApplyLanguage(file);
  if (auto* tools = dynamic_cast<TTooleditform*>(&form)) a.Captions("ToolEditForm", *tools, kToolEditForm);
  if (auto* os = dynamic_cast<TOSForm*>(&form)) {
    a.Captions("OSForm", *os, kOsForm);
    a.Caption("OSForm", kOsFormCaptionKey, os);
  }
  // The picture viewer is not in the caption list, so its caption, key 0 of "ViewForm", is read
  // here.
  if (auto* viewer = dynamic_cast<TViewForm*>(&form)) a.Caption("ViewForm", 0, viewer);
  if (auto* password = dynamic_cast<TForm7*>(&form)) a.Captions("PassForm", *password, TForm7::kTexts);
  if (auto* search = dynamic_cast<TForm8*>(&form)) {
    a.Captions("SearchForm", *search, TForm8::kTexts);
    search->ApplyLanguage(file);
  }
  if (auto* themes = dynamic_cast<TForm1*>(&form)) {
    a.Captions("Theme Form", *themes, TForm1::kTexts);
    // The button that chooses all themes says what the theme list's last row says.
    themes->BitBtn6->SetCaption(this->Message(14));
  }
  if (auto* editor = dynamic_cast<Taddthemeform*>(&form)) {
    a.Captions("addthemeform", *editor, Taddthemeform::kTexts);
    // Keys beyond the designed ones: the hints of the picture buttons.
    const std::pair<int, ui::Button*> hints[] = {
        {5, editor->BitBtn3}, {6, editor->BitBtn1}, {7, editor->BitBtn2}, {8, editor->BitBtn4}};
    // Each read gets the button's present hint along with the section and key; key 6, for example,
    // is for BitBtn1.
    for (auto [key, button] : hints) button->SetHint(shared::ReadCaption(file, "addthemeform", key, button->Hint()));
  }
  if (auto* statistics = dynamic_cast<TStatisticForm*>(&form)) {
    // The title is the text of the main menu's "ShowStatistic1" (key 37), not a key of its own
    // section, whose keys 0 to 15 all go to labels.
    if (main) statistics->SetCaption(main->ShowStatistic1->Caption());
    a.Captions("StatisticForm", *statistics, kStatisticForm);
  }
  if (auto* tips = dynamic_cast<TFormTips*>(&form)) a.Captions("Tips Form", *tips, kTipsForm);
  if (auto* icons = dynamic_cast<TForm3*>(&form)) a.Captions("IconForm", *icons, kIconForm);
  // "Settings Form" copies texts of the main menu, which has its texts already.
  if (auto* settings = dynamic_cast<TSettForm*>(&form)) {
    // The title is the main-menu item "N9" (key 29); the window reads the rest of its texts from
    // the file itself.
    if (main) settings->SetCaption(main->N9->Caption());
    settings->ApplyLanguage(file);
  }
}

// Sets the help file on every call, even before the main window exists; language name "English",
// for example, gives Folder() + "Language\zarnikutilities_guide_English.chm". Window texts are
// applied only once the main window is created.
void ApplyLanguage(TweakManager& p) {
  ui::App().SetHelpFile(p.Folder() + "Language\\zarnikutilities_guide_" + p.Language().Name() + ".chm");
  if (!p.forms.mainform.IfCreated()) return;
  p.ApplyLanguage();
}

}  // namespace tweakmanager
