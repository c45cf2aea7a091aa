#include "tweakmanager/forms.h"

namespace tweakmanager {

#define TWEAK_PLAIN_FORM_IMPL(ClassName, InstanceName)                      \
  ClassName::ClassName(ui::Component* owner) : ui::Form(owner, #InstanceName) { \
    SetCaption(kDesignCaption);                                              \
    SetPosition(ui::FormPosition::ScreenCenter);                             \
    SetClientSize(400, 300);                                                 \
  }

TWEAK_PLAIN_FORM_IMPL(TEditForm, EditForm)
TWEAK_PLAIN_FORM_IMPL(TSubjForm, SubjForm)
TWEAK_PLAIN_FORM_IMPL(TForm1, Form1)
TWEAK_PLAIN_FORM_IMPL(TEditObjectForm, EditObjectForm)
TWEAK_PLAIN_FORM_IMPL(TFormTips, FormTips)
TWEAK_PLAIN_FORM_IMPL(TStatisticForm, StatisticForm)
TWEAK_PLAIN_FORM_IMPL(TForm3, Form3)
TWEAK_PLAIN_FORM_IMPL(TForm7, Form7)
TWEAK_PLAIN_FORM_IMPL(Taddthemeform, addthemeform)
TWEAK_PLAIN_FORM_IMPL(TForm8, Form8)
TWEAK_PLAIN_FORM_IMPL(Tos_Form, os_Form)
TWEAK_PLAIN_FORM_IMPL(TNetForm, NetForm)
TWEAK_PLAIN_FORM_IMPL(TViewForm, ViewForm)

#undef TWEAK_PLAIN_FORM_IMPL

TweakForms& Forms() {
  static TweakForms forms;
  return forms;
}

void ForgetForm(const void* form) {
  TweakForms& f = Forms();
  if (static_cast<const void*>(f.mainform) == form) f.mainform = nullptr;
  if (static_cast<const void*>(f.EditForm) == form) f.EditForm = nullptr;
  if (static_cast<const void*>(f.SubjForm) == form) f.SubjForm = nullptr;
  if (static_cast<const void*>(f.Form1) == form) f.Form1 = nullptr;
  if (static_cast<const void*>(f.SettForm) == form) f.SettForm = nullptr;
  if (static_cast<const void*>(f.EditObjectForm) == form) f.EditObjectForm = nullptr;
  if (static_cast<const void*>(f.FormTips) == form) f.FormTips = nullptr;
  if (static_cast<const void*>(f.StatisticForm) == form) f.StatisticForm = nullptr;
  if (static_cast<const void*>(f.Form3) == form) f.Form3 = nullptr;
  if (static_cast<const void*>(f.Form7) == form) f.Form7 = nullptr;
  if (static_cast<const void*>(f.addthemeform) == form) f.addthemeform = nullptr;
  if (static_cast<const void*>(f.Form8) == form) f.Form8 = nullptr;
  if (static_cast<const void*>(f.Tooleditform) == form) f.Tooleditform = nullptr;
  if (static_cast<const void*>(f.OSForm) == form) f.OSForm = nullptr;
  if (static_cast<const void*>(f.os_Form) == form) f.os_Form = nullptr;
  if (static_cast<const void*>(f.NetForm) == form) f.NetForm = nullptr;
  if (static_cast<const void*>(f.ToolBarForm) == form) f.ToolBarForm = nullptr;
  if (static_cast<const void*>(f.LogForm) == form) f.LogForm = nullptr;
  if (static_cast<const void*>(f.FavForm) == form) f.FavForm = nullptr;
  if (static_cast<const void*>(f.ViewForm) == form) f.ViewForm = nullptr;
}

}  // namespace tweakmanager
