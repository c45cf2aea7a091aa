// The windows of the tweak manager (the program object declares them and holds their slots).
#pragma once

#include "tweakmanager/program.h"
#include "tweakmanager/windows/editform.h"
#include "tweakmanager/windows/editobjectform.h"
#include "tweakmanager/windows/favform.h"
#include "tweakmanager/windows/iconform.h"
#include "tweakmanager/windows/logform.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/os_form.h"
#include "tweakmanager/windows/osform.h"
#include "tweakmanager/windows/passform.h"
#include "tweakmanager/windows/searchform.h"
#include "tweakmanager/windows/settform.h"
#include "tweakmanager/windows/statisticform.h"
#include "tweakmanager/windows/subjform.h"
#include "tweakmanager/windows/themes.h"
#include "tweakmanager/windows/tipsform.h"
#include "tweakmanager/windows/tooleditform.h"
#include "tweakmanager/windows/viewform.h"
#include "ui/form.h"

namespace tweakmanager {

// Windows without controls of their own: a named form with its designed caption.
#define TWEAK_PLAIN_FORM(ClassName, Caption)               \
  class ClassName : public ui::Form {                      \
   public:                                                 \
    explicit ClassName(ui::Component* owner);              \
    static constexpr const char* kDesignCaption = Caption; \
  };

TWEAK_PLAIN_FORM(TNetForm, "Connect with remoute computer")

#undef TWEAK_PLAIN_FORM

}  // namespace tweakmanager
