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
  item->OnClick = [=] {
    bool on = item->Checked();
    if (button) button->SetDown(on);
    store(on);
    act(true);
  };
  if (button)
    button->OnClick = [=] {
      bool on = button->Down();
      item->SetChecked(on);
      store(on);
      act(false);
    };
}

Store Option(TweakManager& program, bool TweakSettings::*member) {
  return [&program, member](bool on) {
    program.settings.*member = on;
    program.SettingsChanged();
  };
}

// The settings dialog's box that waits for Apply follows the switch.
Store PendingBox(TweakManager& program, ui::CheckBox* TSettForm::*box) {
  return [&program, box](bool on) {
    if (TSettForm* dialog = program.forms.SettForm.IfCreated()) (dialog->*box)->SetChecked(on);
  };
}

void ShowModalForm(ui::Form& form) { ui::CurrentDialogs().ShowModal(form); }

Tmainform& Main() { return *Forms().mainform; }

void ToggleAllUsersMode(bool on) {
  Tmainform& m = Main();
  Settings().allUsersMode = on;
  m.AllUsersmode1->SetChecked(on);
  m.ToolButton16->SetDown(on);
  m.Pane().PluginsTreeChange(SelectedNode());
}

void DeleteFromTree() {
  TreeNode* node = SelectedNode();
  if (!node) return;
  std::string text = Message(19) + " " + Message(25) + "\r\n" + node->text;
  if (ui::CurrentDialogs().MessageDialog(text, Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  RemoveTreeNode(node);
}

void DeleteSource() {
  TreeNode* node = SelectedNode();
  if (!node) return;
  std::string text = Message(10) + "\r\n" + node->text;
  if (ui::CurrentDialogs().MessageDialog(text, Message(9), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  std::string path = node->data.path;
  if (node->data.IsFolder() || !sys::FileExists(path)) return;
  PluginPane& pane = Main().Pane();
  bool shown = pane.CurrentPlugin() && sys::SameText(pane.CurrentPlugin()->FileName(), path);
  if (shown) pane.DropCurrentPlugin();
  // The node goes with its file only: a file that stays (in use, read-only) would be back at the next reread.
  if (!sys::DeleteFile(path)) {
    ui::ShowMessage(path + ": " + sys::ErrorText(GetLastError()));
    if (shown) pane.PluginsTreeChange(node);
    return;
  }
  RemoveTreeNode(node);
}

std::string Quoted(const std::string& text) {
  return text.find(' ') == std::string::npos && !text.empty() ? text : "\"" + text + "\"";
}

void EditSource() {
  std::string path = SelectedPluginPath();
  if (path.empty()) return;
  std::string editor = Settings().externalEditor;
  if (editor.empty() || !sys::FileExists(editor)) editor = "notepad.exe";
  // The file's path goes in quotes: Plugins folders often lie under "Program Files".
  sys::CurrentLauncher().Start(Quoted(editor) + " \"" + path + "\"", SW_SHOWMAXIMIZED);
}

bool Inside(const ui::Control* control, const ui::Control* container) {
  for (; control; control = control->Parent())
    if (control == container) return true;
  return false;
}

void CopyInfo() {
  Tmainform& m = Main();
  POINT p{};
  GetCursorPos(&p);
  std::string name;
  if (ui::Control* under = ui::Control::FromWindowOrAncestor(WindowFromPoint(p));
      under && under != m.plugin_window && Inside(under, m.plugin_window))
    name = under->Name();
  const shared::ProgramLanguage& language = CurrentLanguage();
  if (language.Name() == "russian") {
    ui::Font font = m.plugininfo->GetFont();
    font.charset = RUSSIAN_CHARSET;
    m.plugininfo->SetFont(font);
  }
  std::string title;
  if (PluginFile* plugin = m.Pane().CurrentPlugin())
    title = plugin->Ini().ReadString(language.Name(), name + "_title", "");
  std::string text =
      m.Memo1->Text() + "\r\n" + Message(56) + ": " + title + "\r\n" + Message(55) + ": " + m.plugininfo->Text();
  m.plugininfo->SetText(text);
  m.plugininfo->SelectAll();
  m.plugininfo->CopyToClipboard();
}

void RefreshallClick() {
  Tmainform& m = Main();
  std::string text = m.Edit1->Text();
  if (!text.empty()) {
    ui::Form* search = &*Forms().Form8;
    if (ui::Component* box = search->FindComponent("SeachComboBox")) box->SetCaption(text);
    for (const char* button : {"Button1", "Button4"})
      if (auto* control = search->Find<ui::Control>(button)) control->Click();
    return;
  }
  ReloadPluginsTree();
}

void ToolBarDoubleClick() { ShowModalForm(*Forms().ToolBarForm); }

const char* RestartCaptionItem(int action) {
  static const char* const kItems[] = {"Logoff2", "ReloadExplorer2", "RestartWindows2", "RebootComputer1",
                                       "ShutdownComputer1"};
  return kItems[action];
}

void Restart(int action) {
  Tmainform& m = Main();
  ExitWindowsAction(action, m.FindComponent(RestartCaptionItem(action))->Caption());
}

void AutoApply() {
  if (!Settings().autoApply) return;
  TreeNode* node = SelectedNode();
  PluginPane& pane = Main().Pane();
  PluginFile* plugin = pane.CurrentPlugin();
  if (!node || node->data.IsFolder() || !plugin) return;
  std::string type = plugin->Ini().ReadString("main", "plugintype", "");
  if (type != "wizard" && type != "dll") pane.ApplyClick();
}

std::string HelpTopicFor(const Tmainform& m, const ui::Control* focused) {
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
  auto reload = [](bool) { ReloadPluginsTree(); };
  Mirror(m.show_only_support, m.ToolButton10, Option(m.program, &TweakSettings::onlySupported), reload);
  Mirror(m.show_only_favorites, m.ToolButton7, Option(m.program, &TweakSettings::onlyFavorites), reload);
  Mirror(m.show_only_new, m.ToolButton8, Option(m.program, &TweakSettings::onlyNew), reload);
  Mirror(m.show_only_danger, m.ToolButton9, Option(m.program, &TweakSettings::hideDanger), reload);
  Mirror(m.notpath, m.ToolButton12, Option(m.program, &TweakSettings::noPaths), reload);
  Mirror(m.ShowInfo, m.ToolButton3, Option(m.program, &TweakSettings::showInfo), [&m](bool fromMenu) {
    bool on = m.ShowInfo->Checked();
    m.ScrollBox1->SetVisible(on);
    m.SetShowHint(!on);
    if (fromMenu) m.Splitter3->SetVisible(on);
  });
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
  Mirror(m.Showlogwindow1, nullptr, Option(m.program, &TweakSettings::showLogWindow), [&m](bool) {
    if (m.Showlogwindow1->Checked())
      m.program.forms.LogForm->Show();
    else if (TLogForm* log = m.program.forms.LogForm.IfCreated())
      log->Hide();
  });
  Mirror(m.LogFile1, nullptr, PendingBox(m.program, &TSettForm::CheckBox3),
         [&m](bool) { m.program.settings.logEnabled = m.LogFile1->Checked(); });

  m.AllUsersmode1->OnClick = [&m] { ToggleAllUsersMode(!m.program.settings.allUsersMode); };
  m.ToolButton16->OnClick = [&m] { ToggleAllUsersMode(m.ToolButton16->Down()); };
  m.ToolButton11->OnClick = [&m] { m.N10->Click(); };
  m.N10->OnClick = [&m] { ShowModalForm(*m.program.forms.Form1); };
  m.ToolButton17->OnClick = [&m] { m.Search->Click(); };
  m.Search->OnClick = [&m] { m.program.forms.Form8->Show(); };
  m.ShowStatistic1->OnClick = [&m] {
    ui::HourglassCursor busy;
    ShowModalForm(*m.program.forms.StatisticForm);
  };
  m.Settings1->OnClick = ToolBarDoubleClick;
  m.ChangeToolBar->OnClick = ToolBarDoubleClick;
  m.ToolBar1->OnDblClick = ToolBarDoubleClick;
  m.hidebutton->OnClick = [&m] {
    if (ui::ToolButton* button = m.PopupButton()) button->SetVisible(false);
  };
  m.Refreshall->OnClick = RefreshallClick;
  m.SpeedButton1->OnClick = RefreshallClick;
  m.Edit1->OnKeyDown = [](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN) {
      key = 0;
      RefreshallClick();
    }
  };
  auto expand = [&m] { m.PluginsTree->Expand(m.PluginsTree->Selected(), true); };
  auto collapse = [&m] { m.PluginsTree->Collapse(m.PluginsTree->Selected(), true); };
  m.N22->OnClick = expand;
  m.N14->OnClick = expand;
  m.N23->OnClick = collapse;
  m.N15->OnClick = collapse;
  m.N26->OnClick = DeleteFromTree;
  m.N20->OnClick = DeleteFromTree;
  m.N27->OnClick = DeleteSource;
  m.N19->OnClick = DeleteSource;
  m.N25->OnClick = EditSource;
  m.N17->OnClick = EditSource;
  m.Addtotheme1->OnClick = [&m] { ShowModalForm(*m.program.forms.addthemeform); };
  m.Addtotheme2->OnClick = [&m] { ShowModalForm(*m.program.forms.addthemeform); };
  m.Changesystem->OnClick = [&m] {
    TOSForm& os = *m.program.forms.OSForm;
    os.Label1->SetCaption(m.program.Message(35));
    ShowModalForm(os);
  };
  m.addfavorites->OnClick = AddFavoritesClick;
  m.N1->OnClick = AddFavoritesClick;
  m.Loadallfavoritiesintree1->OnClick = LoadAllFavoritesInTree;
  m.Editfavorities1->OnClick = [&m] { ShowModalForm(*m.program.forms.FavForm); };
  const std::pair<ui::MenuItem*, int> restarts[] = {
      {m.ReloadExplorer1, 1}, {m.Logoff1, 0}, {m.RebootComputer2, 3}, {m.RestartWindows1, 2}, {m.ShutdownComputer2, 4},
      {m.ReloadExplorer2, 1}, {m.Logoff2, 0}, {m.RebootComputer1, 3}, {m.RestartWindows2, 2}, {m.ShutdownComputer1, 4}};
  for (auto [item, action] : restarts) item->OnClick = [action] { Restart(action); };
  m.ToolButton2->OnClick = [] { Restart(1); };
  m.Tips1->OnClick = [&m] { m.program.forms.FormTips->Show(); };
  auto about = [&m] { ShowAboutForm(m.program.ExecutablePath().c_str()); };
  m.About1->OnClick = about;
  m.ToolButton6->OnClick = about;
  m.N3->OnClick = [] { ui::App().HelpTopic("about.htm"); };
  m.CopyInfotoclipboard1->OnClick = CopyInfo;
  m.OnKeyDown = [&m](WORD& key, ui::ShiftState) {
    if (key != VK_F1) return;
    key = 0;
    ui::App().HelpTopic(HelpTopicFor(m, m.ActiveControl()));
  };

  ui::TreeView& tree = *m.PluginsTree;
  tree.OnChanging = [](ui::TreeItem, bool&) { AutoApply(); };
  tree.OnSelect = [](ui::TreeItem item) {
    if (!TreeLoading()) Main().Pane().PluginsTreeChange(static_cast<TreeNode*>(Main().PluginsTree->ItemData(item)));
  };
  tree.OnCustomDrawItem = DrawTreeItem;
  tree.OnExpanded = PluginsTreeExpanded;
  tree.OnKeyDown = [&tree](WORD& key, ui::ShiftState) {
    if (key == VK_ADD) tree.Expand(tree.Selected(), true);
  };
  m.PopupMenu1->OnPopup = [&tree] {
    if (ui::TreeItem item = tree.Selected()) tree.SetSelected(item);
  };
}

void recClick() {
  Tmainform* m = Forms().mainform.IfCreated();
  if (!m) return;
  bool on = m->program.settings.recordMode;
  m->Rec->SetChecked(on);
  m->recbutton->SetDown(on);
  PendingBox(m->program, &TSettForm::rec)(on);
}

void ExitWindowsAction(int action, const std::string& caption) {
  if (Settings().confirmShutdown &&
      ui::CurrentDialogs().MessageDialog(Message(19) + " " + caption + " ?", "", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  SaveSettings();
  sys::Launcher& launcher = sys::CurrentLauncher();
  const std::string& os = Program().osCode;
  switch (action) {
    case 0:
      launcher.ExitWindows(EWX_LOGOFF);
      break;
    case 1:
      if (!IsNtFamily(os) && (os == "98" || os == "ME"))
        launcher.Start("rundll32 shell32,SHExitWindowsEx 0", SW_SHOWNORMAL);
      else
        launcher.ExitWindows(EWX_FORCE);
      break;
    case 2:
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
