// The windows of the tweak manager.
#pragma once

#include "shared/program_base.h"
#include "tweakmanager/editform.h"
#include "tweakmanager/editobjectform.h"
#include "tweakmanager/favform.h"
#include "tweakmanager/iconform.h"
#include "tweakmanager/logform.h"
#include "tweakmanager/mainform.h"
#include "tweakmanager/os_form.h"
#include "tweakmanager/osform.h"
#include "tweakmanager/passform.h"
#include "tweakmanager/picture_menu.h"
#include "tweakmanager/searchform.h"
#include "tweakmanager/settform.h"
#include "tweakmanager/statisticform.h"
#include "tweakmanager/subjform.h"
#include "tweakmanager/themes.h"
#include "tweakmanager/tipsform.h"
#include "tweakmanager/tooleditform.h"
#include "tweakmanager/viewform.h"
#include "ui/form.h"

namespace tweakmanager {

// Windows without controls of their own: a named form with its designed caption.
#define TWEAK_PLAIN_FORM(ClassName, Caption)              \
  class ClassName : public ui::Form {                      \
   public:                                                 \
    explicit ClassName(ui::Component* owner);              \
    static constexpr const char* kDesignCaption = Caption; \
  };

// The net form gets only the owner constructor and its design caption; its constructor body is in
// forms.cpp.
TWEAK_PLAIN_FORM(TNetForm, "Connect with remoute computer")

#undef TWEAK_PLAIN_FORM

// Every window of the program, in the order the program body creates them (the first is the main
// window); each is created when first needed.
struct TweakForms {
  // Every slot takes the same program object; the list repeats the declaration order, which is the
  // order in which members are initialised.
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

  // Other parts reach it through Forms(); the log window's close handler, for one, tests it for
  // null before unchecking the menu item.
  shared::FormSlot<Tmainform> mainform;
  shared::FormSlot<TEditForm> EditForm;
  shared::FormSlot<TSubjForm> SubjForm;
  // Form1, Form7, addthemeform, Form8 and NetForm hold the control-less windows built by the macro
  // in forms.cpp.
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
  // OSForm and os_Form are separate windows of different types, TOSForm and Tos_Form.
  shared::FormSlot<TOSForm> OSForm;
  shared::FormSlot<Tos_Form> os_Form;
  shared::FormSlot<TNetForm> NetForm;
  shared::FormSlot<TToolBarForm> ToolBarForm;
  // The log window calls ForgetForm on itself when destroyed, and its close handler updates the
  // main window's menu.
  shared::FormSlot<TLogForm> LogForm;
  shared::FormSlot<TFavForm> FavForm;
  shared::FormSlot<TViewForm> ViewForm;
};

}  // namespace tweakmanager
