// Actions shared by tool buttons and menu items, and radio buttons, on a real form.
#include "ui/action.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "support/pump.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/radiobutton.h"
#include "ui/toolbar.h"

namespace {

TEST(Action, LinkedControlsShowItsStateAndRunIt) {
  ui::Form form(nullptr, "ActionForm");
  ui::Component list(&form, "ActionList1");
  ui::Action wizard(&list, "fastclean", "Wizard");
  ui::Action disks(&list, "DiskClean", "Disks");
  ui::Action other(&form, "Other", "Outside the group");
  for (ui::Action* a : {&wizard, &disks}) a->SetGroupIndex(1);
  ui::ToolBar bar(&form, &form, "ToolBar1");
  ui::ToolButton wizardButton(&form, &bar, "ToolButton5", ui::ToolButtonStyle::CheckGroup);
  ui::ToolButton disksButton(&form, &bar, "ToolButton2", ui::ToolButtonStyle::CheckGroup);
  ui::MainMenu menu(&form, "MainMenu1");
  ui::MenuItem view(menu, "N48", "View");
  ui::MenuItem wizardItem(&view, "N53");
  ui::MenuItem disksItem(&view, "N55");
  wizard.Link(&wizardButton);
  wizard.Link(&wizardItem);
  disks.Link(&disksButton);
  disks.Link(&disksItem);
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
  EXPECT_FALSE(disks.Execute());
  disksItem.Click();
  EXPECT_EQ(runs.size(), 2u);
  disks.SetCaption("Drives");
  EXPECT_EQ(disksButton.Caption(), "Drives");
}

TEST(RadioButton, OneOfAParentIsChecked) {
  ui::Form form(nullptr, "RadioForm");
  form.SetClientSize(300, 120);
  ui::RadioButton first(&form, &form, "RadioButton1"), second(&form, &form, "RadioButton2");
  first.SetBounds(8, 8, 200, 17);
  second.SetBounds(8, 32, 200, 17);
  int clicks = 0;
  second.OnClick = [&] { ++clicks; };
  first.SetChecked(true);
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
