/*
 * Builds the log window: a stay-on-top 600 by 80 window whose read-only memo fills it. Closing it
 * clears the CheckBox4 setting and unchecks the main window's Showlogwindow1 item.
 */
#include "tweakmanager/logform.h"

#include "tweakmanager/forms.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/settings_access.h"

namespace tweakmanager {

TLogForm::TLogForm(ui::Component* owner) : ui::Form(owner, "LogForm") {
  SetCaption(kDesignCaption);
  SetClientSize(600, 80);
  SetStayOnTop(true);
  SetBorderIcons(true, false, false);
  Memo1 = new ui::Memo(this, this, "Memo1");
  Memo1->SetAlign(ui::Align::Client);
  Memo1->SetReadOnly(true);
  Memo1->SetScrollBars(ui::ScrollBars::Vertical);
  OnClose = [](ui::CloseAction&) {
    SetSettingChecked("CheckBox4", false);
    if (Tmainform* main = Forms().mainform) main->Showlogwindow1->SetChecked(false);
  };
}

TLogForm::~TLogForm() { ForgetForm(this); }

}  // namespace tweakmanager
