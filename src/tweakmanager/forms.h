// The windows of the tweak manager, created once at start-up in this order and hidden.
#pragma once

#include "tweakmanager/tooleditform.h"
#include "tweakmanager/settform.h"
#include "tweakmanager/favform.h"
#include "tweakmanager/logform.h"
#include "ui/form.h"

namespace tweakmanager {

class Tmainform;
class TOSForm;

// Windows that the later parts of the program fill in; each is a named, empty form for now.
#define TWEAK_PLAIN_FORM(ClassName, Caption)              \
  class ClassName : public ui::Form {                      \
   public:                                                 \
    explicit ClassName(ui::Component* owner);              \
    static constexpr const char* kDesignCaption = Caption; \
  };

TWEAK_PLAIN_FORM(TEditForm, "Редактор плагинов")
TWEAK_PLAIN_FORM(TSubjForm, "Themes")
TWEAK_PLAIN_FORM(TForm1, "Choose theme")
TWEAK_PLAIN_FORM(TEditObjectForm, "Редактор параметров")
TWEAK_PLAIN_FORM(TFormTips, "Tips")
TWEAK_PLAIN_FORM(TStatisticForm, "Show Statistics")
TWEAK_PLAIN_FORM(TForm3, "Icon chooser")
TWEAK_PLAIN_FORM(TForm7, "Change password")
TWEAK_PLAIN_FORM(Taddthemeform, "Add/Delete from theme")
TWEAK_PLAIN_FORM(TForm8, "Search")
TWEAK_PLAIN_FORM(Tos_Form, "Редактирование данных для определенной ОС")
TWEAK_PLAIN_FORM(TNetForm, "Connect with remoute computer")
TWEAK_PLAIN_FORM(TViewForm, "Viewer")

#undef TWEAK_PLAIN_FORM

// Every window of the program; null until created.
struct TweakForms {
  Tmainform* mainform = nullptr;
  TEditForm* EditForm = nullptr;
  TSubjForm* SubjForm = nullptr;
  TForm1* Form1 = nullptr;
  TSettForm* SettForm = nullptr;
  TEditObjectForm* EditObjectForm = nullptr;
  TFormTips* FormTips = nullptr;
  TStatisticForm* StatisticForm = nullptr;
  TForm3* Form3 = nullptr;
  TForm7* Form7 = nullptr;
  Taddthemeform* addthemeform = nullptr;
  TForm8* Form8 = nullptr;
  TTooleditform* Tooleditform = nullptr;
  TOSForm* OSForm = nullptr;
  Tos_Form* os_Form = nullptr;
  TNetForm* NetForm = nullptr;
  TToolBarForm* ToolBarForm = nullptr;
  TLogForm* LogForm = nullptr;
  TFavForm* FavForm = nullptr;
  TViewForm* ViewForm = nullptr;
};

TweakForms& Forms();
// Clears every slot that holds the form; its destructor calls it, so no slot outlives its window.
void ForgetForm(const void* form);

}  // namespace tweakmanager
