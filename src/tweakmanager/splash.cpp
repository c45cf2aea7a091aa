/*
 * Builds the 144 by 144 start-up window: borderless, always on top, centred on the screen and
 * white, with a panel filling it that holds a bold, word-wrapped title and a bold status line near
 * the bottom. Progress replaces the status line's text and forces it to paint at once.
 */
#include "tweakmanager/splash.h"

namespace tweakmanager {

TSplash::TSplash(ui::Component* owner) : ui::Form(owner, "Splash") {
  SetBorderStyle(ui::BorderStyle::None);
  SetStayOnTop(true);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetClientSize(144, 144);
  SetColor(ui::clWhite);

  Image1 = new ui::Panel(this, this, "Image1");
  Image1->SetAlign(ui::Align::Client);
  Image1->SetBevelOuter(ui::Bevel::None);
  Image1->SetColor(ui::clWhite);

  Title = new ui::Label(this, Image1, "Title");
  ui::Font big = Title->GetFont();
  big.size = 14;
  big.bold = true;
  Title->SetFont(big);
  Title->SetAutoSize(false);
  Title->SetAlignment(ui::TextAlign::Center);
  Title->SetWordWrap(true);
  // A 4-pixel margin on each side (4 + 136 = 140) leaves room for wrapping the title onto a second
  // line within the 60-pixel height.
  Title->SetBounds(4, 30, 136, 60);
  Title->SetCaption("Zarnik Tweak Manager");

  Label1 = new ui::Label(this, Image1, "Label1");
  ui::Font bold = Label1->GetFont();
  bold.bold = true;
  Label1->SetFont(bold);
  Label1->SetAutoSize(false);
  Label1->SetAlignment(ui::TextAlign::Center);
  // The full-width status line spans y 116 to 134, leaving 10 pixels below it.
  Label1->SetBounds(0, 116, 144, 18);
  Label1->SetCaption("Hi to all!!!");
}

void TSplash::Progress(const std::string& text) {
  Label1->SetCaption(text);
  // UpdateWindow paints what is already pending on the form. RedrawWindow then invalidates, erases
  // and repaints the label at once, so the new text shows even while start-up work holds the
  // message loop.
  UpdateWindow(Handle());
  RedrawWindow(Label1->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

}  // namespace tweakmanager
