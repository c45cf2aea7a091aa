/*
 * Connects the main window's menu items, tool buttons, keys and tree events to their commands. A
 * menu item and tool button that share one switch are joined by Mirror. Mirror keeps both controls
 * in step and stores the value through a Store. Option's Store writes a settings field and calls
 * SettingsChanged; PendingBox's Store sets the settings dialog's checkbox if that dialog exists.
 * Mirror then runs the switch's own action. Tree commands act on the node from SelectedNode and
 * ask before deleting. Restart items pass an action number 0–4 to ExitWindowsAction, which saves
 * the settings first. Every handler holds the form by reference.
 */
#include "tweakmanager/windows/main_commands.h"

#include <memory>

#include "maindll/maindll.h"
#include "shared/log_file.h"
#include "sys/files.h"
#include "sys/launcher.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "tweakmanager/model/plugin_format.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/settings_window.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/main_tree.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

using Store = std::function<void(bool on)>;

// A switch kept in a menu item, a tool button and an option of the settings.
void Mirror(ui::MenuItem* item, ui::ToolButton* button, Store store, std::function<void(bool fromMenu)> act) {
  // The new state is read from the item and copied to the button before storing, so both controls
  // show one value. act gets true to say the menu was clicked.
  item->OnClick = [=] {
    bool on = item->Checked();
    if (button) button->SetDown(on);
    store(on);
    act(true);
  };
  // A switch with no button (nullptr) gets only the menu handler. The button's handler reads Down,
  // checks the item and passes false to act.
  if (button)
    button->OnClick = [=] {
      bool on = button->Down();
      item->SetChecked(on);
      store(on);
      act(false);
    };
}

// The Store writes the value into the given bool field of the settings through the pointer to
// member, then calls SettingsChanged. The program is captured by reference, so it must outlive the
// handler.
Store Option(TweakManager& program, bool TweakSettings::*member) {
  return [&program, member](bool on) {
    program.settings.*member = on;
    program.SettingsChanged();
  };
}

// The settings dialog's box that waits for Apply follows the switch.
Store PendingBox(TweakManager& program, ui::CheckBox* TSettForm::*box) {
  // This only updates the dialog's checkbox, and only if the dialog was already created. The
  // setting itself is written by the switch's own act callback, as for recordMode and logEnabled.
  return [&program, box](bool on) {
    if (TSettForm* dialog = program.forms.SettForm.IfCreated()) (dialog->*box)->SetChecked(on);
  };
}

void ShowModalForm(ui::Form& form) { ui::CurrentDialogs().ShowModal(form); }

// The menu item passes the negated setting and the tool button its Down state, so both routes end
// at one value. The pane is then reloaded for the selected node under the new mode.
void ToggleAllUsersMode(Tmainform& m, bool on) {
  TweakManager& program = m.program;
  program.settings.allUsersMode = on;
  m.AllUsersmode1->SetChecked(on);
  m.ToolButton16->SetDown(on);
  m.Pane().PluginsTreeChange(SelectedNode(program));
}

// Removes only the node from the tree and the model; the file stays on disk. The question is built
// from messages 19 and 25 plus the node's text, and any answer but Yes cancels.
void DeleteFromTree(Tmainform& m) {
  TweakManager& program = m.program;
  TreeNode* node = SelectedNode(program);
  if (!node) return;
  std::string text = program.Message(19) + " " + program.Message(25) + "\r\n" + node->text;
  if (ui::CurrentDialogs().MessageDialog(text, program.Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  RemoveTreeNode(program, node);
}

void DeleteSource(Tmainform& m) {
  TweakManager& program = m.program;
  TreeNode* node = SelectedNode(program);
  if (!node) return;
  std::string text = program.Message(10) + "\r\n" + node->text;
  if (ui::CurrentDialogs().MessageDialog(text, program.Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  std::string path = node->data.path;
  // Folders and already missing files return here, after the question, with nothing changed.
  if (node->data.IsFolder() || !sys::FileExists(path)) return;
  PluginPane& pane = m.Pane();
  // If the pane shows this very file (names compared case-insensitively), the plug-in is dropped
  // before the delete attempt. It is reloaded for the same node if the delete fails.
  bool shown = pane.CurrentPlugin() && sys::SameText(pane.CurrentPlugin()->FileName(), path);
  if (shown) pane.DropCurrentPlugin();
  // The node goes with its file only: a file that stays (in use, read-only) would be back at the next reread.
  if (!sys::DeleteFile(path)) {
    // Shows the path followed by the system's text for the delete's error code.
    ui::ShowMessage(path + ": " + sys::ErrorText(GetLastError()));
    if (shown) pane.PluginsTreeChange(node);
    return;
  }
  RemoveTreeNode(program, node);
}

std::string Quoted(const std::string& text) {
  // Quotes the text when it contains a space or is empty. For example, notepad.exe stays bare,
  // while C:\My Tools\ed.exe becomes "C:\My Tools\ed.exe".
  return text.find(' ') == std::string::npos && !text.empty() ? text : "\"" + text + "\"";
}

void EditSource(Tmainform& m) {
  TweakManager& program = m.program;
  std::string path = SelectedPluginPath(program);
  if (path.empty()) return;
  std::string editor = program.settings.externalEditor;
  // An unset editor, or one whose file is missing, falls back to notepad.exe without a path.
  if (editor.empty() || !sys::FileExists(editor)) editor = "notepad.exe";
  // The file's path goes in quotes: Plugins folders often lie under "Program Files".
  sys::CurrentLauncher().Start(Quoted(editor) + " \"" + path + "\"", SW_SHOWMAXIMIZED);
}

bool Inside(const ui::Control* control, const ui::Control* container) {
  // Walks up the Parent() chain until null. The result is true when control is the container
  // itself or lies anywhere below it; a null control gives false.
  for (; control; control = control->Parent())
    if (control == container) return true;
  return false;
}

void CopyInfo(Tmainform& m) {
  TweakManager& program = m.program;
  POINT p{};
  GetCursorPos(&p);
  std::string name;
  // The name is taken only from a control under the mouse that lies inside plugin_window but is
  // not plugin_window itself. Otherwise name stays empty and the ini key is just _title.
  if (ui::Control* under = ui::Control::FromWindowOrAncestor(WindowFromPoint(p));
      under && under != m.plugin_window && Inside(under, m.plugin_window))
    name = under->Name();
  const shared::ProgramLanguage& language = program.Language();
  // For Russian, the info box's font charset is switched to RUSSIAN_CHARSET before its text is
  // replaced.
  if (language.Name() == "russian") {
    ui::Font font = m.plugininfo->GetFont();
    font.charset = RUSSIAN_CHARSET;
    m.plugininfo->SetFont(font);
  }
  std::string title;
  if (PluginFile* plugin = m.Pane().CurrentPlugin())
    title = plugin->Ini().ReadString(language.Name(), name + "_title", "");
  std::string text = m.Memo1->Text() + "\r\n" + program.Message(56) + ": " + title + "\r\n" + program.Message(55) +
                     ": " + m.plugininfo->Text();
  // The built text replaces plugininfo's content and is then selected whole, so the clipboard gets
  // all three parts.
  m.plugininfo->SetText(text);
  m.plugininfo->SelectAll();
  m.plugininfo->CopyToClipboard();
}

void RefreshallClick(Tmainform& m) {
  TweakManager& program = m.program;
  std::string text = m.Edit1->Text();
  // With text in the search box, the search is handed to the search window instead of a reload.
  // The text goes into its combo box, then its Button1 and Button4 are clicked in that order.
  // Components not found by name are skipped.
  if (!text.empty()) {
    ui::Form* search = &*program.forms.Form8;
    if (ui::Component* box = search->FindComponent("SeachComboBox")) box->SetCaption(text);
    for (const char* button : {"Button1", "Button4"})
      if (auto* control = search->Find<ui::Control>(button)) control->Click();
    return;
  }
  ReloadPluginsTree(program);
}

void ToolBarDoubleClick(Tmainform& m) { ShowModalForm(*m.program.forms.ToolBarForm); }

const char* RestartCaptionItem(int action) {
  // Indexed by action, so action must be in the array's range 0–4.
  static const char* const kItems[] = {"Logoff2", "ReloadExplorer2", "RestartWindows2", "RebootComputer1",
                                       "ShutdownComputer1"};
  return kItems[action];
}

void Restart(Tmainform& m, int action) {
  TweakManager& program = m.program;
  // The caption always comes from the second set of restart items, whichever menu was clicked. For
  // example, action 3 uses RebootComputer1's caption.
  ExitWindowsAction(program, action, m.FindComponent(RestartCaptionItem(action))->Caption());
}

void AutoApply(Tmainform& m) {
  TweakManager& program = m.program;
  // Runs from the tree's OnChanging, before the selection moves, so the plug-in still shown is the
  // one that gets applied.
  if (!program.settings.autoApply) return;
  TreeNode* node = SelectedNode(program);
  PluginPane& pane = m.Pane();
  PluginFile* plugin = pane.CurrentPlugin();
  if (!node || node->data.IsFolder() || !plugin) return;
  std::string type = plugin->Ini().ReadString("main", "plugintype", "");
  // Plug-ins whose [main] plugintype is wizard or dll are never applied automatically.
  if (type != "wizard" && type != "dll") pane.ApplyClick();
}

std::string HelpTopicFor(const Tmainform& m, const ui::Control* focused) {
  // Checks run in order and the first match wins, so a control inside plugin_window gets z3 even
  // if it is also in a toolbar. No focus, or any control not matched, gives about.htm.
  if (!focused) return "about.htm";
  if (focused == m.PluginsTree) return "mainwindow.htm#z2";
  if (focused == m.plugininfo || focused == m.Memo1) return "mainwindow.htm#z4";
  if (Inside(focused, m.plugin_window) || Inside(focused, m.Panel2)) return "mainwindow.htm#z3";
  if (Inside(focused, m.ToolBar2)) return "mainwindow.htm#z5";
  if (Inside(focused, m.ToolBar1)) return "mainwindow.htm#z6";
  if (focused == m.Edit1) return "mainwindow.htm#z7";
  return "about.htm";
}

}  // namespace

void WireMainCommands(Tmainform& m) {
  TweakManager& program = m.program;
  // Every filter switch reloads the tree. CurrentTreeOptions reads the filters from these same
  // menu items.
  auto reload = [&program](bool) { ReloadPluginsTree(program); };
  Mirror(m.show_only_support, m.ToolButton10, Option(m.program, &TweakSettings::onlySupported), reload);
  Mirror(m.show_only_favorites, m.ToolButton7, Option(m.program, &TweakSettings::onlyFavorites), reload);
  Mirror(m.show_only_new, m.ToolButton8, Option(m.program, &TweakSettings::onlyNew), reload);
  Mirror(m.show_only_danger, m.ToolButton9, Option(m.program, &TweakSettings::hideDanger), reload);
  Mirror(m.notpath, m.ToolButton12, Option(m.program, &TweakSettings::noPaths), reload);
  // Hints are shown only while the info box is hidden. The splitter is changed only on menu clicks
  // (fromMenu true).
  Mirror(m.ShowInfo, m.ToolButton3, Option(m.program, &TweakSettings::showInfo), [&m](bool fromMenu) {
    bool on = m.ShowInfo->Checked();
    m.ScrollBox1->SetVisible(on);
    m.SetShowHint(!on);
    if (fromMenu) m.Splitter3->SetVisible(on);
  });
  // Record mode goes into the settings dialog's pending box through PendingBox, and into the
  // recordMode setting through act.
  Mirror(m.Rec, m.recbutton, PendingBox(m.program, &TSettForm::rec),
         [&m](bool) { m.program.settings.recordMode = m.Rec->Checked(); });
  Mirror(m.ShowToolbar1, nullptr, Option(m.program, &TweakSettings::showToolbar),
         [&m](bool) { m.ToolBar1->SetVisible(m.ShowToolbar1->Checked()); });
  Mirror(m.ShowThemesPanel1, nullptr, Option(m.program, &TweakSettings::showThemesPanel),
         [&m](bool) { m.ToolBar2->SetVisible(m.ShowThemesPanel1->Checked()); });
  Mirror(m.Showplugininfo1, nullptr, Option(m.program, &TweakSettings::showPluginInfo), [&m](bool) {
    m.Memo1->SetVisible(m.Showplugininfo1->Checked());
    m.Splitter2->SetVisible(m.Showplugininfo1->Checked());
  });
  Mirror(m.Showseachbar1, nullptr, Option(m.program, &TweakSettings::showSearchBar),
         [&m](bool) { m.Panel4->SetVisible(m.Showseachbar1->Checked()); });
  // Showing creates the log form if needed. Hiding goes through IfCreated, so a form never built
  // is not created just to be hidden.
  Mirror(m.Showlogwindow1, nullptr, Option(m.program, &TweakSettings::showLogWindow), [&m](bool) {
    if (m.Showlogwindow1->Checked())
      m.program.forms.LogForm->Show();
    else if (TLogForm* log = m.program.forms.LogForm.IfCreated())
      log->Hide();
  });
  Mirror(m.LogFile1, nullptr, PendingBox(m.program, &TSettForm::CheckBox3),
         [&m](bool) { m.program.settings.logEnabled = m.LogFile1->Checked(); });

  m.AllUsersmode1->OnClick = [&m] { ToggleAllUsersMode(m, !m.program.settings.allUsersMode); };
  m.ToolButton16->OnClick = [&m] { ToggleAllUsersMode(m, m.ToolButton16->Down()); };
  // Tool buttons that have a menu twin forward to the item's Click, so each command runs one
  // handler.
  m.ToolButton11->OnClick = [&m] { m.N10->Click(); };
  m.N10->OnClick = [&m] { ShowModalForm(*m.program.forms.Form1); };
  m.ToolButton17->OnClick = [&m] { m.Search->Click(); };
  m.Search->OnClick = [&m] { m.program.forms.Form8->Show(); };
  m.ShowStatistic1->OnClick = [&m] {
    ui::HourglassCursor busy;
    ShowModalForm(*m.program.forms.StatisticForm);
  };
  auto toolBar = [&m] { ToolBarDoubleClick(m); };
  m.Settings1->OnClick = toolBar;
  m.ChangeToolBar->OnClick = toolBar;
  m.ToolBar1->OnDblClick = toolBar;
  m.hidebutton->OnClick = [&m] {
    if (ui::ToolButton* button = m.PopupButton()) button->SetVisible(false);
  };
  auto refresh = [&m] { RefreshallClick(m); };
  m.Refreshall->OnClick = refresh;
  m.SpeedButton1->OnClick = refresh;
  // Enter in the search box runs RefreshallClick, and key is set to 0 so the key is not processed
  // further.
  m.Edit1->OnKeyDown = [&m](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN) {
      key = 0;
      RefreshallClick(m);
    }
  };
  auto expand = [&m] { m.PluginsTree->Expand(m.PluginsTree->Selected(), true); };
  auto collapse = [&m] { m.PluginsTree->Collapse(m.PluginsTree->Selected(), true); };
  m.N22->OnClick = expand;
  m.N14->OnClick = expand;
  m.N23->OnClick = collapse;
  m.N15->OnClick = collapse;
  auto deleteFromTree = [&m] { DeleteFromTree(m); };
  auto deleteSource = [&m] { DeleteSource(m); };
  auto editSource = [&m] { EditSource(m); };
  m.N26->OnClick = deleteFromTree;
  m.N20->OnClick = deleteFromTree;
  m.N27->OnClick = deleteSource;
  m.N19->OnClick = deleteSource;
  m.N25->OnClick = editSource;
  m.N17->OnClick = editSource;
  m.Addtotheme1->OnClick = [&m] { ShowModalForm(*m.program.forms.addthemeform); };
  m.Addtotheme2->OnClick = [&m] { ShowModalForm(*m.program.forms.addthemeform); };
  m.Changesystem->OnClick = [&m] {
    TOSForm& os = *m.program.forms.OSForm;
    os.Label1->SetCaption(m.program.Message(35));
    ShowModalForm(os);
  };
  auto addFavorite = [&program] { AddFavoritesClick(program); };
  m.addfavorites->OnClick = addFavorite;
  m.N1->OnClick = addFavorite;
  m.Loadallfavoritiesintree1->OnClick = [&program] { LoadAllFavoritesInTree(program); };
  m.Editfavorities1->OnClick = [&m] { ShowModalForm(*m.program.forms.FavForm); };
  // Both restart menus bind their items to the same action numbers, which are used by
  // RestartCaptionItem and ExitWindowsAction.
  const std::pair<ui::MenuItem*, int> restarts[] = {
      {m.ReloadExplorer1, 1}, {m.Logoff1, 0}, {m.RebootComputer2, 3}, {m.RestartWindows1, 2}, {m.ShutdownComputer2, 4},
      {m.ReloadExplorer2, 1}, {m.Logoff2, 0}, {m.RebootComputer1, 3}, {m.RestartWindows2, 2}, {m.ShutdownComputer1, 4}};
  // action is captured by value, so each handler keeps its own number.
  for (auto [item, action] : restarts) item->OnClick = [&m, action] { Restart(m, action); };
  m.ToolButton2->OnClick = [&m] { Restart(m, 1); };
  m.Tips1->OnClick = [&m] { m.program.forms.FormTips->Show(); };
  auto about = [&m] { ShowAboutForm(m.program.ExecutablePath().c_str()); };
  m.About1->OnClick = about;
  m.ToolButton6->OnClick = about;
  m.N3->OnClick = [] { ui::App().HelpTopic("about.htm"); };
  m.CopyInfotoclipboard1->OnClick = [&m] { CopyInfo(m); };
  // F1 reaching the form opens the help topic for the active control. Setting key to 0 ends
  // further handling.
  m.OnKeyDown = [&m](WORD& key, ui::ShiftState) {
    if (key != VK_F1) return;
    key = 0;
    ui::App().HelpTopic(HelpTopicFor(m, m.ActiveControl()));
  };

  ui::TreeView& tree = *m.PluginsTree;
  tree.OnChanging = [&m](ui::TreeItem, bool&) { AutoApply(m); };
  tree.OnSelect = [&m](ui::TreeItem item) {
    // Selections made while the tree is loading do not reload the pane. Item data is the model's
    // TreeNode, set when the view was filled.
    if (!TreeLoading(m.program)) m.Pane().PluginsTreeChange(static_cast<TreeNode*>(m.PluginsTree->ItemData(item)));
  };
  tree.OnCustomDrawItem = [&program](ui::TreeItem item, ui::TreeItemDraw& draw) { DrawTreeItem(program, item, draw); };
  tree.OnExpanded = [&program](ui::TreeItem item) { PluginsTreeExpanded(program, item); };
  tree.OnKeyDown = [&tree](WORD& key, ui::ShiftState) {
    if (key == VK_ADD) tree.Expand(tree.Selected(), true);
  };
  m.PopupMenu1->OnPopup = [&tree] {
    if (ui::TreeItem item = tree.Selected()) tree.SetSelected(item);
  };
}

void recClick(TweakManager& program) {
  // Does nothing until the main window exists. Otherwise it copies the stored recordMode to the
  // menu item, the tool button and, if the dialog exists, the settings dialog's box.
  Tmainform* m = program.forms.mainform.IfCreated();
  if (!m) return;
  bool on = program.settings.recordMode;
  m->Rec->SetChecked(on);
  m->recbutton->SetDown(on);
  PendingBox(program, &TSettForm::rec)(on);
}

void ExitWindowsAction(TweakManager& program, int action, const std::string& caption) {
  // With confirmShutdown on, any answer but OK cancels before anything is saved.
  if (program.settings.confirmShutdown && ui::CurrentDialogs().MessageDialog(program.Message(19) + " " + caption + " ?",
                                                                             "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  // Settings are saved before every action number, including ones that end up doing nothing.
  SaveSettings(program);
  sys::Launcher& launcher = sys::CurrentLauncher();
  const std::string& os = program.osCode;
  switch (action) {
    case 0:
      launcher.ExitWindows(EWX_LOGOFF);
      break;
    case 1:
      // For OS codes 98 and ME, action 1 runs SHExitWindowsEx through rundll32. Every other system
      // gets ExitWindows with EWX_FORCE.
      if (!IsNtFamily(os) && (os == "98" || os == "ME"))
        launcher.Start("rundll32 shell32,SHExitWindowsEx 0", SW_SHOWNORMAL);
      else
        launcher.ExitWindows(EWX_FORCE);
      break;
    case 2:
      // Action 2 does something only off the NT family; on NT only the settings were saved.
      if (!IsNtFamily(os)) launcher.Start("rundll.exe user.exe,exitwindowsexec", SW_SHOWNORMAL);
      break;
    case 3:
      launcher.ExitWindows(EWX_REBOOT);
      break;
    case 4:
      launcher.ExitWindows(EWX_SHUTDOWN);
      break;
  }
}

}  // namespace tweakmanager
