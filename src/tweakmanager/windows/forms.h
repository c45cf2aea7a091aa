// The windows of the tweak manager.
#pragma once

#include "shared/program_base.h"
#include "tweakmanager/windows/editform.h"
#include "tweakmanager/windows/editobjectform.h"
#include "tweakmanager/windows/favform.h"
#include "tweakmanager/windows/iconform.h"
#include "tweakmanager/windows/logform.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/os_form.h"
#include "tweakmanager/windows/osform.h"
#include "tweakmanager/windows/passform.h"
#include "tweakmanager/plugin_window/picture_menu.h"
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
#define TWEAK_PLAIN_FORM(ClassName, Caption)              \
  class ClassName : public ui::Form {                      \
   public:                                                 \
    explicit ClassName(ui::Component* owner);              \
    static constexpr const char* kDesignCaption = Caption; \
  };

TWEAK_PLAIN_FORM(TNetForm, "Connect with remoute computer")

#undef TWEAK_PLAIN_FORM

// Every window of the program, in the order the program body creates them (the first is the main
// window); each is created when first needed.
struct TweakForms {
  explicit TweakForms(shared::ProgramBase& program)
      : mainform(program),
        EditForm(program),
        SubjForm(program),
        Form1(program),
        SettForm(program),
        EditObjectForm(program),
        FormTips(program),
        StatisticForm(program),
        Form3(program),
        Form7(program),
        addthemeform(program),
        Form8(program),
        Tooleditform(program),
        OSForm(program),
        os_Form(program),
        NetForm(program),
        ToolBarForm(program),
        LogForm(program),
        FavForm(program),
        ViewForm(program) {}

  shared::FormSlot<Tmainform> mainform;
  shared::FormSlot<TEditForm> EditForm;
  shared::FormSlot<TSubjForm> SubjForm;
  shared::FormSlot<TForm1> Form1;
  shared::FormSlot<TSettForm> SettForm;
  shared::FormSlot<TEditObjectForm> EditObjectForm;
  shared::FormSlot<TFormTips> FormTips;
  shared::FormSlot<TStatisticForm> StatisticForm;
  shared::FormSlot<TForm3> Form3;
  shared::FormSlot<TForm7> Form7;
  shared::FormSlot<Taddthemeform> addthemeform;
  shared::FormSlot<TForm8> Form8;
  shared::FormSlot<TTooleditform> Tooleditform;
  shared::FormSlot<TOSForm> OSForm;
  shared::FormSlot<Tos_Form> os_Form;
  shared::FormSlot<TNetForm> NetForm;
  shared::FormSlot<TToolBarForm> ToolBarForm;
  shared::FormSlot<TLogForm> LogForm;
  shared::FormSlot<TFavForm> FavForm;
  shared::FormSlot<TViewForm> ViewForm;
};

}  // namespace tweakmanager
