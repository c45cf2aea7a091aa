// Single-line edit. OnChange fires for the user's edits only, not for texts set by code.
#pragma once

#include "ui/control.h"

namespace ui {

class Edit : public Control {
 public:
  struct Args {
    std::string name{};
    std::string text{};
    Bounds bounds{};
    bool readOnly = false;
  };

  explicit Edit(Control* parent, std::string name = {});
  Edit(Component* owner, Control* parent, std::string name = {});
  Edit(Component* owner, Control* parent, Args args);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // 0: the text shows as typed.
  wchar_t PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(wchar_t passwordChar);
  // 0: no limit. Limits what the user types, not texts set by code.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  void SetBorder(bool border);
  // Letters become lower case, typed or set (the system's lower-case style).
  void SetLowerCase(bool lowerCase) { ChangeStyle(lowerCase ? ES_LOWERCASE : 0, lowerCase ? 0 : ES_LOWERCASE); }

  // Selection in UTF-16 units, as the control counts.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int start);
  void SetSelLength(int length);
  void SelectAll();
  void CopyToClipboard();

 protected:
  // For the memo: an edit window of other styles.
  Edit(Component* owner, Control* parent, std::string name, DWORD style, int width, int height);
  bool Command(WORD code) override;
  Color DefaultColor() const override { return clWindow; }

  bool readOnly_ = false;
  int maxLength_ = 0;

 private:
  wchar_t passwordChar_ = 0;
};

}  // namespace ui
