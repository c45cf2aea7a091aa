/*
 * Picture viewer form. ViewPicture loads the file through LoadPicture, which sizes the client area
 * to the picture, and then shows the form modally; Esc closes it. The form is shown even after a
 * failed load, with the image cleared.
 */
#include "tweakmanager/windows/viewform.h"

#include <algorithm>

#include "sys/files.h"
#include "ui/dialogs.h"

namespace tweakmanager {

TViewForm::TViewForm(ui::Component* owner) : ui::Form(owner, "ViewForm") {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetKeyPreview(true);
  SetClientSize(200, 150);
  Image1 = new ui::Image(this, this, "Image1");
  Image1->SetAlign(ui::Align::Client);
  Image1->SetStretch(true);
  Image1->SetProportional(true);
  Image1->SetCenter(true);
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_ESCAPE) {
      key = 0;
      Close();
    }
  };
}

bool TViewForm::LoadPicture(const std::string& path) {
  if (!sys::FileExists(path) || !Image1->LoadFromFile(path)) {
    Image1->Clear();
    return false;
  }
  SIZE size = Image1->PictureSize();
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The scale is never above 1 and keeps the picture within 90% of the work area. For example, a
  // 4000×1000 picture on a 1920×1040 work area gives min(1, 0.432, 0.936) = 0.432, so the client
  // area is 1728×432. Sizes are floored at 1 before dividing.
  double fit = std::min({1.0, (work.right - work.left) * 0.9 / std::max<LONG>(size.cx, 1),
                         (work.bottom - work.top) * 0.9 / std::max<LONG>(size.cy, 1)});
  SetClientSize(std::max(static_cast<int>(size.cx * fit), 1), std::max(static_cast<int>(size.cy * fit), 1));
  return true;
}

void TViewForm::ViewPicture(const std::string& path) {
  LoadPicture(path);
  ui::CurrentDialogs().ShowModal(*this);
}

}  // namespace tweakmanager
