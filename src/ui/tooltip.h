// A tooltip window of a form's own, beside the application's pop-up hint: tools for whole controls,
// each with a text, shown while the mouse rests on the control.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ui/graphics.h"

namespace ui {

// Initialises the common controls (with the Win95 classes where the system offers the extended
// initialisation) and makes a topmost tooltip window owned by owner, always shown, without prefix
// processing; null when it could not be made.
HWND CreateToolTipWindow(HWND owner, HINSTANCE instance);

// Adds a tool for the control with the text, or removes the control's tool when the text is empty
// (true then). False when either window is missing or the tooltip refused the tool.
bool SetControlToolTip(HWND toolTip, HWND control, const std::string& text);

class ToolTipWindow {
 public:
  explicit ToolTipWindow(HWND owner);
  ~ToolTipWindow();
  ToolTipWindow(const ToolTipWindow&) = delete;
  ToolTipWindow& operator=(const ToolTipWindow&) = delete;

  HWND Handle() const { return window_; }
  // Milliseconds before a tip shows and before the next one shows; the pop-up delay stays.
  void SetDelays(int initial, int reshow);
  void SetTextColor(Color color);
  // The tips' font; the window keeps it while it lives.
  void SetFont(const Font& font);
  bool SetTip(HWND control, const std::string& text) { return SetControlToolTip(window_, control, text); }

 private:
  HWND window_ = nullptr;
  std::unique_ptr<FontHandle> font_;
};

}  // namespace ui
