#include "autorunmanager/settings.h"

#include <windows.h>

#include <string>

#include "autorunmanager/mainform.h"
#include "autorunmanager/program.h"
#include "sys/files.h"
#include "sys/ini.h"

namespace autorun {
namespace {

constexpr const char* kPreference = "Preference";
constexpr const char* kDefaultSkin = "ampix.skn";

std::string SkinName(const std::string& programFolder) {
  sys::IniFile suite(programFolder + "ralvinto.ini");
  std::string name = suite.ReadString("main", "skin", kDefaultSkin);
  return name.empty() ? kDefaultSkin : name;
}

}  // namespace

void ReadSettings() {
  AutorunManager& p = Program();
  TForm1& form = MainWindow();
  std::string skin = SkinName(p.Folder());
  std::string skinFile = p.Folder() + "skins\\" + skin;
  if (sys::FileExists(skinFile))
    form.bsSkinData1->LoadFromFile(skinFile);

  const sys::IniFile& ini = *p.settingsFile;
  form.PageControl1->SetActivePageIndex(static_cast<int>(ini.ReadInteger(kPreference, "PageIndex", 0)));
  shared::ReadWindowPlacement(ini, kPreference, form);

  form.TabSheet5->SetTabVisible(p.isNtFamily);
  for (ui::Action* action : {form.bootini, form.confignt, form.Autoexecnt}) action->SetEnabled(p.isNtFamily);
  for (ui::Action* action : {form.Autoexec, form.config}) action->SetEnabled(!p.isNtFamily);

  form.bsSkinExPanel2->SetRollState(ini.ReadBool(kPreference, "MainInfoRollup", true));
  form.bsSkinExPanel1->SetRollState(ini.ReadBool(kPreference, "SrvInfoRollup", true));
  if (!ini.ReadBool(kPreference, "MainInfoVisible", true)) form.bsSkinExPanel2->Close();
  if (!ini.ReadBool(kPreference, "SrvInfoVisible", true)) form.bsSkinExPanel1->Close();
  form.Showmaininfo1->SetChecked(form.bsSkinExPanel2->Visible());
  form.Showserviceinfopanel1->SetChecked(form.bsSkinExPanel1->Visible());
  form.Showbuttonspanel1->SetChecked(ini.ReadBool(kPreference, "ButtonsBarVisible", true));
  form.bsSkinToolBar->SetVisible(form.Showbuttonspanel1->Checked());
}

void SaveSettings() {
  AutorunManager& p = Program();
  if (!p.settingsFile) return;
  sys::IniFile& ini = *p.settingsFile;
  TForm1& form = MainWindow();
  ini.WriteString(kPreference, "Language", p.languageName);
  ini.WriteBool(kPreference, "MainInfoRollup", form.bsSkinExPanel2->RollState());
  ini.WriteBool(kPreference, "SrvInfoRollup", form.bsSkinExPanel1->RollState());
  ini.WriteBool(kPreference, "MainInfoVisible", form.bsSkinExPanel2->Visible());
  ini.WriteBool(kPreference, "SrvInfoVisible", form.bsSkinExPanel1->Visible());
  shared::StoredPlacement placement = shared::CurrentPlacement(form);
  form.SetWindowState(ui::WindowState::Normal);
  shared::WriteWindowPlacement(ini, kPreference, placement);
  ini.WriteInteger(kPreference, "PageIndex", form.PageControl1->ActivePageIndex());
  ini.WriteBool(kPreference, "ButtonsBarVisible", form.Showbuttonspanel1->Checked());
}

}  // namespace autorun
