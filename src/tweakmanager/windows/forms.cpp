/*
 * Defines the constructor of each control-less form: its instance name, designed caption,
 * centred-on-screen position and a 400×300 client area.
 */
#include "tweakmanager/windows/forms.h"

namespace tweakmanager {

#define TWEAK_PLAIN_FORM_IMPL(ClassName, InstanceName)                          \
  ClassName::ClassName(ui::Component* owner) : ui::Form(owner, #InstanceName) { \
    SetCaption(kDesignCaption);                                                 \
    SetPosition(ui::FormPosition::ScreenCenter);                                \
    SetClientSize(400, 300);                                                    \
  }

TWEAK_PLAIN_FORM_IMPL(TNetForm, NetForm)

#undef TWEAK_PLAIN_FORM_IMPL

}  // namespace tweakmanager
