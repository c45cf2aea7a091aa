// The tips window: tip n of the language file's section "Tips", browsed with "<< Preview" and
// "Next >>"; closing it stores the tip to start with next time and the "Show tips next time" choice.
#pragma once

#include <memory>

#include "sys/ini.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"

namespace tweakmanager {

class TweakManager;

class TFormTips : public ui::Form {
 public:
  TFormTips(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Tips";
  static constexpr int kLastTip = 10;

  ui::Image* Image1;
  ui::Label *Label1, *Label2, *Label3;
  ui::Memo* Memo1;
  ui::CheckBox* CheckBox1;
  ui::Button *BitBtn1, *BitBtn2, *BitBtn3;

  int TipNumber() const { return tip_; }
  void ShowTip(int number);
  void BitBtn1Click();  // << Preview
  void BitBtn2Click();  // Next >>

 private:
  void FormShow();
  void FormClose();

  int tip_ = 0;
  std::unique_ptr<sys::IniReader> language_;
};

}  // namespace tweakmanager
