// Multi-line edit with lines, scroll bars and word wrap.
#pragma once

#include <string>
#include <vector>

#include "ui/edit.h"

namespace ui {

// VerticalWhenNeeded: a vertical bar only while the text has more lines than the memo shows (checked when
// the text, the size or the font changes).
enum class ScrollBars { None, Horizontal, Vertical, Both, VerticalWhenNeeded };

class Memo : public Edit {
 public:
  explicit Memo(Control* parent, std::string name = {});
  Memo(Component* owner, Control* parent, std::string name = {});
  // Made with those bars: the edit control moves the bars it was made with (others are remade with them;
  // VerticalWhenNeeded is made without its bar, and made again with it when the text first overflows).
  Memo(Component* owner, Control* parent, std::string name, ScrollBars scrollBars);

  // Lines end at CR LF, a lone CR or a lone LF; a final line break adds no empty line.
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  void Clear() { SetText({}); }

  ScrollBars GetScrollBars() const { return scrollBars_; }
  void SetScrollBars(ScrollBars scrollBars);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // Enter makes a new line (else it goes to the form's default button); Tab is typed (else it moves on).
  void SetWantReturns(bool want) { wantReturns_ = want; }
  void SetWantTabs(bool want) { wantTabs_ = want; }
  bool WantsKey(WPARAM key) const override;
  void ScrollToCaret();

 protected:
  bool Command(WORD code) override;
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  DWORD Style() const;
  // A new edit window of the current style, with the memo's text and settings.
  void Recreate();
  // widerBy: as if the text rectangle were that much wider.
  bool TextOverflows(int widerBy = 0) const;
  void ShowVerticalBar(bool shown);
  void FitVerticalBar();

  ScrollBars scrollBars_ = ScrollBars::None;
  DWORD madeWithBars_ = 0;  // WS_HSCROLL and WS_VSCROLL of the window when made
  bool wordWrap_ = true;
  bool wantReturns_ = true;
  bool wantTabs_ = false;
  bool fitting_ = false;
  int handling_ = 0;            // messages of the window being handled, one inside another
  bool remakeWithBar_ = false;  // the text overflows a window made without the bar
  bool remaking_ = false;
};

// Splits a text into lines as the memo does.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace ui
