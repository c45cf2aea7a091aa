// The change-password form of the settings dialog's "Passwords" page.
#pragma once

#include "shared/language_applier.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace tweakmanager {

class TweakManager;

class TForm7 : public ui::Form {
 public:
  TForm7(ui::Component *owner, TweakManager &program);

  TweakManager &program;
  static constexpr const char *kDesignCaption = "Change Password";
  // Section "PassForm": key 0 is the caption.
  static constexpr shared::CaptionKey kTexts[] = {
      {1, "Label1"}, {2, "Label2"}, {3, "Button1"}, {4, "Button2"}, {5, "Button3"}};

  ui::Label *Label1, *Label2;
  ui::Edit *Edit2, *Edit3;
  ui::Button *Button1, *Button2, *Button3;

  // Ok: the two entries must agree; the new password (empty: none) becomes the lock.
  void Button1Click();
  // Remove password: no lock.
  void Button3Click();

 private:
  void ClearEdits();
};

}  // namespace tweakmanager
