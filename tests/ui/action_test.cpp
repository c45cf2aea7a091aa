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
#include "ui/radiobutton.h"
#include "ui/toolbar.h"
#include "ui/skin.h"

namespace {

// A bound button and menu item take the action's caption and enabled state, now and on later
// changes. Clicking either runs OnExecute. Execute does nothing while the action is disabled, so
// runs stays 2.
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

// Setting images keeps the items and the selection, and makes item height at least the 16-pixel
// image height. Selecting by code fires no OnChange. Removing the images keeps the items, now with
// index 0 selected.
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

// A box made with images gets the same owner-drawn style as one given images later. It also gets
// the same heights for list items (0) and for the selection field (-1).
TEST(ComboBoxImagesTest, MadeWithPicturesIsTheListGivenThemLater) {
  ui::Form form(nullptr, "ComboForm");
  ui::ImageList images(&form, "Images", 16, 16);
  images.AddBlank();
  images.AddBlank();
  auto* made = ui::Make<ui::ComboBox>(&form, {.name = "Made", .items = {"english", "german"}, .images = &images});
  ui::ComboBox given(&form, "Given");
  given.SetItems({"english", "german"});
  given.SetImages(&images);
  constexpr LONG kDrawn = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
  EXPECT_EQ(GetWindowLongW(made->Handle(), GWL_STYLE) & kDrawn, kDrawn);
  EXPECT_EQ(GetWindowLongW(made->Handle(), GWL_STYLE), GetWindowLongW(given.Handle(), GWL_STYLE));
  for (WPARAM part : {WPARAM{0}, static_cast<WPARAM>(-1)})
    EXPECT_EQ(SendMessageW(made->Handle(), CB_GETITEMHEIGHT, part, 0),
              SendMessageW(given.Handle(), CB_GETITEMHEIGHT, part, 0));
  EXPECT_EQ(made->Images(), &images);
  EXPECT_EQ(made->Items(), given.Items());
}

TEST(ImageIconTest, AnIconIsShownAtItsOwnSize) {
  ui::Form form(nullptr, "ImageForm");
  ui::Image image(&form, "Image1");
  EXPECT_TRUE(image.Empty());
  // CopyIcon hands the image its own icon copy. PictureSize reports the icon's own 32 by 32, not a
  // stretched size, and null empties the image again.
  image.SetIcon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
  EXPECT_FALSE(image.Empty());
  EXPECT_EQ(image.PictureSize().cx, 32);
  EXPECT_EQ(image.PictureSize().cy, 32);
  image.SetIcon(nullptr);
  EXPECT_TRUE(image.Empty());
}

TEST(SkinKindTest, TheExtensionTellsTheLoader) {
  // Only the extension counts, in any letter case and after any path. A name without an extension
  // counts as compressed.
  EXPECT_EQ(ui::SkinKindOf("ampix.skn"), ui::SkinKind::Compressed);
  EXPECT_EQ(ui::SkinKindOf("C:\\Skins\\Plain.INI"), ui::SkinKind::Uncompressed);
  EXPECT_EQ(ui::SkinKindOf("noextension"), ui::SkinKind::Compressed);
  ui::SkinData skin(nullptr);
  // Loading a missing file returns false and leaves the skin inactive.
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
  // A real mouse click at the middle of item 0's label fires OnClick once and selects that item.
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
  // Over the client area the control answers WM_SETCURSOR as handled and sets its hand cursor.
  // With no cursor set, Cursor() is null.
  EXPECT_TRUE(SendMessageW(image.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(image.Handle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
}

}  // namespace

namespace {

TEST(ActionTest, CheckedActionsOfAGroupShowOnButtonsAndItems) {
  ui::Form form(nullptr, "ActionForm");
  ui::Component list(&form, "ActionList1");
  ui::Action wizard(&list, "fastclean", "Wizard");
  ui::Action disks(&list, "DiskClean", "Disks");
  ui::Action other(&form, "Other", "Outside the group");
  // Only the two actions under ActionList1 share group 1, and "other" stays outside it. Each
  // OnExecute captures its own action pointer and checks that action when run.
  for (ui::Action* a : {&wizard, &disks}) a->SetGroupIndex(1);
  ui::ToolBar bar(&form, &form, "ToolBar1");
  ui::ToolButton wizardButton(&form, &bar, "ToolButton5", ui::ToolButtonStyle::CheckGroup);
  ui::ToolButton disksButton(&form, &bar, "ToolButton2", ui::ToolButtonStyle::CheckGroup);
  ui::MainMenu menu(&form, "MainMenu1");
  ui::MenuItem view(menu, "N48", "View");
  ui::MenuItem wizardItem(&view, "N53");
  ui::MenuItem disksItem(&view, "N55");
  wizard.Bind(wizardButton);
  wizard.Bind(wizardItem);
  disks.Bind(disksButton);
  disks.Bind(disksItem);
  std::vector<std::string> runs;
  for (ui::Action* a : {&wizard, &disks})
    a->OnExecute = [&runs, a] {
      runs.push_back(a->Name());
      a->SetChecked(true);
    };

  EXPECT_EQ(disksButton.Caption(), "Disks");
  EXPECT_EQ(disksItem.Caption(), "Disks");
  wizard.SetChecked(true);
  EXPECT_TRUE(wizardButton.Down());
  EXPECT_TRUE(wizardItem.Checked());

  // The user's click runs the action, which checks itself: the other one of its group goes up.
  disksButton.Click();
  EXPECT_EQ(runs, std::vector<std::string>{"DiskClean"});
  EXPECT_TRUE(disksButton.Down() && disksItem.Checked());
  EXPECT_FALSE(wizardButton.Down() || wizardItem.Checked() || wizard.Checked());
  other.SetChecked(true);  // another group: nothing else changes
  EXPECT_TRUE(disks.Checked());
  wizardItem.Click();
  EXPECT_EQ(runs, (std::vector<std::string>{"DiskClean", "fastclean"}));
  EXPECT_FALSE(disks.Checked());

  // A disabled action disables what shows it and does not run.
  disks.SetEnabled(false);
  EXPECT_FALSE(disksButton.Enabled());
  EXPECT_FALSE(disksItem.Enabled());
  disks.Execute();
  disksItem.Click();
  EXPECT_EQ(runs.size(), 2u);
  disks.SetCaption("Drives");
  EXPECT_EQ(disksButton.Caption(), "Drives");
}

TEST(RadioButtonTest, OneOfAParentIsChecked) {
  ui::Form form(nullptr, "RadioForm");
  form.SetClientSize(300, 120);
  ui::RadioButton first(&form, &form, "RadioButton1"), second(&form, &form, "RadioButton2");
  first.SetBounds(8, 8, 200, 17);
  second.SetBounds(8, 32, 200, 17);
  int clicks = 0;
  second.OnClick = [&] { ++clicks; };
  first.SetChecked(true);
  // Radio buttons with the same parent exclude each other. Checking by code fires no OnClick,
  // while a real click on the second fires it once.
  second.SetChecked(true);  // by code: the other goes, no event
  EXPECT_FALSE(first.Checked());
  EXPECT_TRUE(second.Checked());
  EXPECT_EQ(clicks, 0);
  form.Show();
  first.SetChecked(true);
  uitest::Click(second.Handle(), {20, 8});
  uitest::Pump();
  EXPECT_TRUE(second.Checked());
  EXPECT_FALSE(first.Checked());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
