/*
 * Builds the plain windows that have no controls: each is named after its instance, shows its
 * design caption and opens centred on the screen with a 400 by 300 client area.
 */
#include "tweakmanager/forms.h"

namespace tweakmanager {

#define TWEAK_PLAIN_FORM_IMPL(ClassName, InstanceName)                      \
  ClassName::ClassName(ui::Component* owner) : ui::Form(owner, #InstanceName) { \
    SetCaption(kDesignCaption);                                              \
    SetPosition(ui::FormPosition::ScreenCenter);                             \
    SetClientSize(400, 300);                                                 \
  }

TWEAK_PLAIN_FORM_IMPL(TForm1, Form1)
TWEAK_PLAIN_FORM_IMPL(TForm7, Form7)
TWEAK_PLAIN_FORM_IMPL(Taddthemeform, addthemeform)
TWEAK_PLAIN_FORM_IMPL(TForm8, Form8)
TWEAK_PLAIN_FORM_IMPL(TNetForm, NetForm)

#undef TWEAK_PLAIN_FORM_IMPL

}  // namespace tweakmanager
