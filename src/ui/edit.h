// Single-line edit. OnChange fires for the user's edits only, not for texts set by code.
#pragma once

#include <string>

#include "ui/control.h"

namespace ui {

class Edit : public Control {
 public:
  struct Args {
    std::string name{};
    std::string text{};
    Bounds bounds{};
    Anchors anchors{};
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
  // Letters show in lower case, typed or set (the system's lower-case style); TypedText keeps them as
  // they were typed or set.
  void SetLowerCase(bool lowerCase);
  // The text with the case of what was typed, pasted or set; Text() without the lower-case style.
  // A change whose typed letters cannot be told (an undo) keeps the case shown.
  std::string TypedText() const;

  void SetCaption(const std::string& caption) override;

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
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  Color DefaultColor() const override { return clWindow; }

  bool readOnly_ = false;
  int maxLength_ = 0;

 private:
  std::wstring ShownText() const;
  // Follows a change of the shown text in typed_.
  void FollowChange();

  wchar_t passwordChar_ = 0;
  bool lowerCase_ = false;
  std::wstring typed_;    // with the lower-case style: the text as typed, as long as shown_
  std::wstring shown_;    // the text shown when typed_ was last brought up to date
  std::wstring pending_;  // what a typed character or a paste is inserting, as typed
};

}  // namespace ui
