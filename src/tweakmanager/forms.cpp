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
TWEAK_PLAIN_FORM_IMPL(TEditObjectForm, EditObjectForm)
TWEAK_PLAIN_FORM_IMPL(TFormTips, FormTips)
TWEAK_PLAIN_FORM_IMPL(TStatisticForm, StatisticForm)
TWEAK_PLAIN_FORM_IMPL(TForm3, Form3)
TWEAK_PLAIN_FORM_IMPL(Tos_Form, os_Form)
TWEAK_PLAIN_FORM_IMPL(TNetForm, NetForm)

#undef TWEAK_PLAIN_FORM_IMPL

}  // namespace tweakmanager
