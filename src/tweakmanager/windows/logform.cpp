/*
 * Builds the log window as a read-only memo with a vertical scroll bar that fills the client area.
 * Closing it turns showLogWindow off, reports that through SettingsChanged, and unchecks the main
 * window's menu switch if that window exists.
 */
#include "tweakmanager/windows/logform.h"

#include "tweakmanager/program.h"
#include "tweakmanager/windows/mainform.h"

namespace tweakmanager {

TLogForm::TLogForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "LogForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetClientSize(600, 80);
  SetStayOnTop(true);
  SetBorderIcons(true, false, false);
  Memo1 = new ui::Memo(this, this, "Memo1");
  Memo1->SetAlign(ui::Align::Client);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ui::ScrollBars::Vertical);
  OnClose = [this](ui::CloseAction&) {
    program.settings.showLogWindow = false;
    program.SettingsChanged();
    if (Tmainform* main = program.forms.mainform.IfCreated()) main->Showlogwindow1->SetChecked(false);
  };
}

}  // namespace tweakmanager
