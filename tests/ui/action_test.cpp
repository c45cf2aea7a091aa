// Actions shared by buttons and menu items, combo boxes with pictures, icon pictures and skin kinds.
#include <gtest/gtest.h>

#include "support/pump.h"
#include "ui/action.h"
#include "ui/button.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/imagelist.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/skin.h"

namespace {

TEST(ActionTest, ClientsShareCaptionAndEnabledStateAndExecuteIt) {
  ui::Form form(nullptr, "ActionForm");
  ui::Action action(&form, "Action1", "Start");
  ui::Button button(&form, "Button1");
  ui::PopupMenu menu(&form, "Menu1");
  ui::MenuItem item(menu, "Item1", "");
  action.Bind(button);
  action.Bind(item);
  EXPECT_EQ(button.Caption(), "Start");
  EXPECT_EQ(item.Caption(), "Start");
  int runs = 0;
  action.OnExecute = [&] { ++runs; };
  button.Click();
  item.Click();
  EXPECT_EQ(runs, 2);
  action.SetCaption("Go");
  action.SetEnabled(false);
  EXPECT_EQ(button.Caption(), "Go");
  EXPECT_EQ(item.Caption(), "Go");
  EXPECT_FALSE(button.Enabled());
  EXPECT_FALSE(item.Enabled());
  action.Execute();
  EXPECT_EQ(runs, 2);
}

TEST(ComboBoxImagesTest, PicturesKeepItemsAndSelectionWithoutAChangeEvent) {
  ui::Form form(nullptr, "ComboForm");
  ui::ComboBox combo(&form, "Combo1");
  ui::ImageList images(&form, "Images", 16, 16);
  images.AddBlank();
  images.AddBlank();
  combo.SetItems({"english", "german"});
  combo.SetItemIndex(1);
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  combo.SetImages(&images);
  EXPECT_EQ(combo.Images(), &images);
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"english", "german"}));
  EXPECT_EQ(combo.Caption(), "german");
  EXPECT_GE(SendMessageW(combo.Handle(), CB_GETITEMHEIGHT, 0, 0), 16);
  form.Show();
  uitest::Pump();
  combo.SetItemIndex(0);
  uitest::Pump();
  EXPECT_EQ(changes, 0);
  combo.SetImages(nullptr);
  EXPECT_EQ(combo.Caption(), "english");
}

TEST(ImageIconTest, AnIconIsShownAtItsOwnSize) {
  ui::Form form(nullptr, "ImageForm");
  ui::Image image(&form, "Image1");
  EXPECT_TRUE(image.Empty());
  image.SetIcon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
  EXPECT_FALSE(image.Empty());
  EXPECT_EQ(image.PictureSize().cx, 32);
  EXPECT_EQ(image.PictureSize().cy, 32);
  image.SetIcon(nullptr);
  EXPECT_TRUE(image.Empty());
}

TEST(SkinKindTest, TheExtensionTellsTheLoader) {
  EXPECT_EQ(ui::SkinKindOf("ampix.skn"), ui::SkinKind::Compressed);
  EXPECT_EQ(ui::SkinKindOf("C:\\Skins\\Plain.INI"), ui::SkinKind::Uncompressed);
  EXPECT_EQ(ui::SkinKindOf("noextension"), ui::SkinKind::Compressed);
  ui::SkinData skin(nullptr);
  EXPECT_FALSE(skin.LoadFromFile("C:\\no such folder\\ampix.skn"));
  EXPECT_FALSE(skin.Active());
}

}  // namespace

namespace {

TEST(ListViewClickTest, TheUsersClickFiresOnClick) {
  ui::Form form(nullptr, "ListClickForm");
  form.SetClientSize(300, 200);
  ui::ListView list(&form, "List");
  list.SetAlign(ui::Align::Client);
  list.AddColumn("Name", 150);
  list.AddItem("first");
  int clicks = 0;
  list.OnClick = [&] { ++clicks; };
  form.Show();
  uitest::Pump();
  RECT r{};
  ListView_GetItemRect(list.Handle(), 0, &r, LVIR_LABEL);
  uitest::Click(list.Handle(), {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.ItemIndex(), 0);
}

}  // namespace

namespace {

TEST(ControlCursorTest, AControlShowsItsCursorOverItsClientArea) {
  ui::Form form(nullptr, "CursorForm");
  ui::Image image(&form, "Image1");
  EXPECT_EQ(image.Cursor(), nullptr);
  image.SetCursor(IDC_HAND);
  EXPECT_TRUE(SendMessageW(image.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(image.Handle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

}  // namespace
