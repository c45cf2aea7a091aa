// Forms are designed at 96 pixels per inch and scaled to the screen's resolution: positions and
// sizes of every control, docking kept, the pixel sizes controls keep of their own, and controls
// made later on a scaled form.
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/listview.h"
#include "ui/panel.h"
#include "ui/spinedit.h"
#include "ui/splitter.h"
#include "ui/toolbar.h"
#include "ui/treeview.h"
#include "support/pump.h"

namespace {

// A small main window laid out as designed: docked bars, a tree with its splitter, a panel of buttons.
class TDesignedForm : public ui::Form {
 public:
  TDesignedForm() : Form(nullptr, "DesignedForm") {
    SetClientSize(400, 300);
    SetMinSize(300, 200);
    ToolBar1.SetAlign(ui::Align::Top);
    ToolBar1.SetButtonSize(39, 38);
    ToolBar1.SetHeight(42);
    Panel2.SetAlign(ui::Align::Bottom);
    Panel2.SetHeight(64);
    Panel2.OnResize = [this] { Default.SetWidth(Panel2.Width() / 2 - Default.Left()); };
    ApplyButton.SetBounds(4, 4, 130, 25);
    Default.SetBounds(4, 34, 100, 25);
    Memo.SetAlign(ui::Align::Bottom);
    Memo.SetHeight(40);
    Tree.SetAlign(ui::Align::Left);
    Tree.SetWidth(150);
    Splitter1.SetAlign(ui::Align::Left);
    Window.SetAlign(ui::Align::Client);
    Value.SetBounds(11, 11, 200, 21);
    Spin.SetBounds(11, 40, 61, 21);
  }
  ui::ToolBar ToolBar1{this, this, "ToolBar1"};
  ui::ToolButton ToolButton1{this, &ToolBar1, "ToolButton1"};
  ui::Panel Panel2{this, "Panel2"};
  ui::Button ApplyButton{&Panel2, "ApplyButton"};
  ui::Button Default{&Panel2, "Default"};
  ui::Panel Memo{this, "Memo"};
  ui::TreeView Tree{this, this, "Tree"};
  ui::Splitter Splitter1{this, this, "Splitter1"};
  ui::Panel Window{this, "Window"};
  ui::Edit Value{&Window, "Value"};
  ui::SpinEdit Spin{&Window, "Spin"};
};

RECT Bounds(const ui::Control& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

}  // namespace

TEST(Scaling, AFormScaledTo144PixelsPerInchTakesEveryDesignedPixelTimesOneAndAHalf) {
  TDesignedForm form;
  form.ScaleBy(144, 96);
  EXPECT_EQ(form.PixelsPerInch(), 144);
  EXPECT_EQ(form.ScaleValue(10), 15);
  EXPECT_EQ(form.Value.ScaleValue(10), 15);  // any control asks its form
  EXPECT_EQ(form.ClientWidth(), 600);
  EXPECT_EQ(form.ClientHeight(), 450);
  // Docked parts keep their order and thickness times 1.5, and fill the scaled client area.
  EXPECT_EQ(form.ToolBar1.Top(), 0);
  EXPECT_EQ(form.ToolBar1.Height(), 63);
  EXPECT_EQ(form.Panel2.Top() + form.Panel2.Height(), 450);
  EXPECT_EQ(form.Panel2.Height(), 96);
  EXPECT_EQ(form.Memo.Top() + form.Memo.Height(), form.Panel2.Top());
  EXPECT_EQ(form.Memo.Height(), 60);
  EXPECT_EQ(form.Tree.Width(), 225);
  EXPECT_EQ(form.Splitter1.Left(), 225);
  EXPECT_EQ(form.Window.Left(), form.Splitter1.Left() + form.Splitter1.Width());
  EXPECT_EQ(form.Window.Width(), 600 - form.Window.Left());
  // Edges scale, so controls that touch keep touching: 11 .. 211 becomes 17 .. 317 (halves round up).
  EXPECT_EQ(Bounds(form.Value).left, 17);
  EXPECT_EQ(Bounds(form.Value).right, 317);
  EXPECT_EQ(Bounds(form.Value).top, 17);
  EXPECT_EQ(form.Value.Height(), 31);
  EXPECT_EQ(form.ApplyButton.Width(), 195);
  // A resize handler runs on the scaled children.
  EXPECT_EQ(form.Default.Width(), form.Panel2.Width() / 2 - form.Default.Left());
  // The spin edit's width takes in its arrows, which are scaled with it.
  EXPECT_EQ(form.Spin.Width(), 91);
  RECT arrows{};
  GetWindowRect(GetWindow(form.Spin.Handle(), GW_HWNDNEXT), &arrows);
  EXPECT_EQ(arrows.right - arrows.left, 24);
  // The tool bar's buttons.
  RECT button{};
  SendMessageW(form.ToolBar1.Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
  EXPECT_EQ(button.bottom - button.top, 57);
  // The smallest size the user can drag it to.
  MINMAXINFO limits{};
  SendMessageW(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 450);
  EXPECT_EQ(limits.ptMinTrackSize.y, 300);
}

TEST(Scaling, AnchoredControlsFollowTheEdgesOfTheirParentAtEveryResolution) {
  ui::Form form(nullptr, "Anchored");
  form.SetClientSize(400, 300);
  ui::Panel bar(&form, "Bar");
  bar.SetAlign(ui::Align::Bottom);
  bar.SetHeight(40);
  auto* ok = ui::Make<ui::Button>(&bar, {.name = "Ok", .bounds = {310, 8, 80, 25}, .anchors = ui::kAnchorRight});
  auto* wide =
      ui::Make<ui::Edit>(&form, {.name = "Wide", .bounds = {10, 10, 380, 21}, .anchors = ui::kAnchorLeftRight});
  auto* stretch =
      ui::Make<ui::Edit>(&bar, {.name = "Stretch", .bounds = {10, 8, 290, 21}, .anchors = ui::kAnchorLeftRight});
  auto* corner =
      ui::Make<ui::Button>(&form, {.name = "Corner", .bounds = {310, 220, 80, 24}, .anchors = ui::kAnchorBottomRight});
  auto* list =
      ui::Make<ui::ListView>(&form, &form, {.name = "All", .bounds = {10, 40, 280, 200}, .anchors = ui::kAnchorAll});
  auto* fixed = ui::Make<ui::Button>(&form, {.name = "Fixed", .bounds = {10, 250, 80, 8}});
  // Right and bottom margins of each, and the widths and heights that stretch.
  auto check = [&](int scale) {
    SCOPED_TRACE(scale);
    int w = form.ClientWidth(), h = form.ClientHeight();
    EXPECT_EQ(bar.Width() - (ok->Left() + ok->Width()), MulDiv(10, scale, 96));
    EXPECT_EQ(w - (wide->Left() + wide->Width()), MulDiv(10, scale, 96));
    EXPECT_EQ(wide->Left(), MulDiv(10, scale, 96));
    EXPECT_EQ(w - (corner->Left() + corner->Width()), MulDiv(10, scale, 96));
    EXPECT_EQ(h - (corner->Top() + corner->Height()), MulDiv(56, scale, 96));
    EXPECT_EQ(bar.Width() - (stretch->Left() + stretch->Width()), MulDiv(100, scale, 96));
    EXPECT_EQ(w - (list->Left() + list->Width()), MulDiv(110, scale, 96));
    EXPECT_EQ(h - (list->Top() + list->Height()), MulDiv(60, scale, 96));
    EXPECT_EQ(fixed->Left(), MulDiv(10, scale, 96));
    EXPECT_EQ(fixed->Top(), MulDiv(250, scale, 96));
  };
  check(96);
  form.SetClientSize(600, 420);
  check(96);
  EXPECT_EQ(wide->Width(), 580);
  // Scaled, the controls keep their designed places times 1.5 and follow the edges from there.
  form.ScaleBy(144, 96);
  form.SetClientSize(MulDiv(400, 3, 2), MulDiv(300, 3, 2));
  check(144);
  EXPECT_EQ(list->Width(), 420);
  form.SetClientSize(800, 500);
  check(144);
  // A minimised window keeps its layout for the restore.
  form.Show();
  form.SetWindowState(ui::WindowState::Minimized);
  // The window manager's notice of the minimising comes late: let it land before the restore.
  uitest::PumpFor(300);
  form.SetWindowState(ui::WindowState::Normal);
  uitest::PumpUntil([&] { return !IsIconic(form.Handle()); }, 2000);
  ASSERT_FALSE(IsIconic(form.Handle()));
  check(144);
}

TEST(Scaling, ControlsMadeOnAScaledFormTakeTheirDefaultSizeScaled) {
  TDesignedForm form;
  ui::Button before(&form.Window, "Before");
  ui::ListView list(&form, &form.Window, "List");
  list.AddColumn("Name", 100);
  form.ScaleBy(144, 96);
  ui::Button after(&form.Window, "After");
  ui::SpinEdit spin(&form.Window, "Spin2");
  list.AddColumn("File", 100);
  EXPECT_EQ(ListView_GetColumnWidth(list.Handle(), 0), 150);
  EXPECT_EQ(ListView_GetColumnWidth(list.Handle(), 1), 150);
  EXPECT_EQ(before.Width(), 113);  // 75 x 1.5, rounded
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), 38);
  EXPECT_EQ(spin.Width(), MulDiv(121, 3, 2));
  // Back to the designed resolution.
  form.ScaleBy(96, 144);
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(form.ClientWidth(), 400);
  EXPECT_EQ(form.Tree.Width(), 150);
  EXPECT_EQ(form.Spin.Width(), 61);
}

TEST(Scaling, TheApplicationScalesTheFormsItMakesToTheScreen) {
  struct TPlain : ui::Form {
    explicit TPlain(ui::Component* owner) : Form(owner, "Plain") { SetClientSize(200, 100); }
  };
  TPlain& form = ui::App().CreateForm<TPlain>();
  EXPECT_EQ(form.PixelsPerInch(), ui::ScreenPixelsPerInch());
  EXPECT_EQ(form.ClientWidth(), MulDiv(200, ui::ScreenPixelsPerInch(), 96));
  form.Free();
}

TEST(Scaling, ImageListsTakeTheScreensResolutionAndProgramIconsAtTheirSize) {
  ui::Form form(nullptr, "Images");
  ui::ImageList small(&form, "Small", 16, 16), large(&form, "Large", 32, 32);
  EXPECT_EQ(small.Width(), MulDiv(16, ui::ScreenPixelsPerInch(), 96));
  for (ui::ImageList* list : {&small, &large}) {
    EXPECT_EQ(list->AddIconResource("TEST_UNDO"), 0);
    EXPECT_EQ(list->AddIconResource("NO_SUCH_PICTURE"), 1);  // a blank keeps the indexes
    EXPECT_EQ(list->Count(), 2);
    // The picture is drawn from the icon's own pixels (not the blank): some are opaque.
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(list->Handle(), 0, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmImage, sizeof bitmap, &bitmap);
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, list->Width());
    HICON icon = ImageList_GetIcon(list->Handle(), 0, ILD_NORMAL);
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon, &parts));
    std::vector<DWORD> pixels(list->Width() * list->Height());
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = list->Width();
    format.bmiHeader.biHeight = -list->Height();
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, parts.hbmColor, 0, list->Height(), pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    int opaque = 0;
    for (DWORD p : pixels) opaque += (p >> 24) > 0x80;
    EXPECT_GT(opaque, list->Width() * list->Height() / 8) << list->Name();
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    DestroyIcon(icon);
  }
}

TEST(Scaling, IconsAddedTogetherLookAsIconsAddedOneByOne) {
  ui::Form form(nullptr, "Images");
  constexpr const char* kNames[] = {"TEST_UNDO", "NO_SUCH_PICTURE", "TEST_UNDO"};
  for (int size : {16, 24, 32}) {
    ui::ImageList single(&form, "Single", size, size), together(&form, "Together", size, size);
    for (const char* name : kNames) single.AddIconResource(name);
    EXPECT_EQ(together.AddIconResources(kNames), 0);
    ASSERT_EQ(together.Count(), 3);
    // Drawn on two backgrounds, so that colour, transparency and the mask all show.
    for (COLORREF background : {RGB(255, 255, 255), RGB(0, 0, 0)})
      for (int i = 0; i < 3; ++i) {
        auto draw = [&](const ui::ImageList& list) {
          const int w = list.Width(), h = list.Height();
          BITMAPINFO format{};
          format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
          format.bmiHeader.biWidth = w;
          format.bmiHeader.biHeight = -h;
          format.bmiHeader.biPlanes = 1;
          format.bmiHeader.biBitCount = 32;
          format.bmiHeader.biCompression = BI_RGB;
          void* bits = nullptr;
          HDC dc = CreateCompatibleDC(nullptr);
          HBITMAP bitmap = CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
          HGDIOBJ old = SelectObject(dc, bitmap);
          HBRUSH brush = CreateSolidBrush(background);
          RECT all{0, 0, w, h};
          FillRect(dc, &all, brush);
          ImageList_Draw(list.Handle(), i, dc, 0, 0, ILD_NORMAL);
          GdiFlush();
          std::vector<DWORD> pixels(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + w * h);
          SelectObject(dc, old);
          DeleteObject(brush);
          DeleteObject(bitmap);
          DeleteDC(dc);
          return pixels;
        };
        EXPECT_EQ(draw(together), draw(single)) << "size " << size << ", picture " << i;
      }
  }
}
