/*
 * A small centred form with its design caption and a 400 by 300 client area.
 */
#include "tweakmanager/windows/netform.h"

namespace tweakmanager {

TNetForm::TNetForm(ui::Component* owner) : ui::Form(owner, "NetForm") {
  SetCaption(kDesignCaption);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetClientSize(400, 300);
}

}  // namespace tweakmanager
