// The notification-area icon with the shell of the test prefix: hint, clicks, menu, animation,
// hiding the main form, and coming back after the task bar restarts.
#include "ui/trayicon.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/menu.h"
#include "support/pump.h"

namespace {

using uitest::Pump;
using uitest::PumpUntil;

class TrayIconTest : public ::testing::Test {
 protected:
  TrayIconTest() : form_(nullptr, "Form1"), tray_(&form_, "TrayIcon1") {
    ui::App().SetMainForm(&form_);
    form_.Show();
    tray_.SetHint("Zarnik Cleaner");
    tray_.SetIcon(LoadIconW(nullptr, IDI_APPLICATION));
    Pump();
  }
  ~TrayIconTest() override {
    ui::App().SetMainForm(nullptr);
    Pump();
  }
  // Shown and, once the first add's timer has run, in the shell.
  void ShowAdded() {
    tray_.Show();
    ASSERT_TRUE(PumpUntil([&] { return tray_.Added(); }));
  }
  // The shell reporting a mouse message on the icon.
  void Mouse(UINT message) { SendMessageW(tray_.Handle(), ui::TrayIcon::kCallbackMessage, IconId(), message); }
  UINT IconId() {
    // The icon's id is the layer's: found by asking the shell which one it knows.
    for (UINT id = 1; id < 100; ++id) {
      NOTIFYICONDATAW data{};
      data.cbSize = sizeof data;
      data.hWnd = tray_.Handle();
      data.uID = id;
      data.uFlags = NIF_TIP;
      if (Shell_NotifyIconW(NIM_MODIFY, &data)) return id;
    }
    return 0;
  }

  ui::Form form_;
  ui::TrayIcon tray_;
  std::vector<std::string> events_;
};

TEST_F(TrayIconTest, ShowsWithItsHintAndComesBackWhenTheTaskBarRestarts) {
  EXPECT_FALSE(tray_.Visible());
  tray_.Show();
  // The first add waits for the window to be shown and painted.
  EXPECT_FALSE(tray_.Added());
  ASSERT_TRUE(PumpUntil([&] { return tray_.Added(); }));
  UINT id = IconId();
  ASSERT_NE(id, 0u);
  // Explorer restarts: the icon is gone from the new task bar until the program adds it again.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = tray_.Handle();
  data.uID = id;
  Shell_NotifyIconW(NIM_DELETE, &data);
  EXPECT_EQ(IconId(), 0u);
  SendMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  Pump();
  EXPECT_EQ(IconId(), id);
  tray_.Hide();
  EXPECT_FALSE(tray_.Added());
  EXPECT_EQ(IconId(), 0u);
}

TEST_F(TrayIconTest, ClicksAndThePopUpMenu) {
  ShowAdded();
  ui::PopupMenu menu(&form_, "TrayMenu");
  ui::MenuItem show(menu, "Showmainform1", "Show main window");
  show.OnClick = [this] { events_.push_back("show"); };
  tray_.SetPopupMenu(&menu);
  tray_.OnClick = [this] { events_.push_back("click"); };
  tray_.OnDblClick = [this] { events_.push_back("double"); };
  Mouse(WM_LBUTTONDOWN);
  Mouse(WM_LBUTTONUP);
  Mouse(WM_LBUTTONDBLCLK);
  Mouse(WM_LBUTTONUP);
  EXPECT_EQ(events_, (std::vector<std::string>{"click", "double"}));
  events_.clear();
  uitest::PostKey(form_.Handle(), VK_DOWN);
  uitest::PostKey(form_.Handle(), VK_RETURN);
  Mouse(WM_RBUTTONUP);
  EXPECT_EQ(events_, (std::vector<std::string>{"show"}));
}

TEST_F(TrayIconTest, MinimisingHidesTheMainFormIntoTheTray) {
  ShowAdded();
  tray_.SetMinimizeToTray(true);
  SendMessageW(form_.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_FALSE(form_.Visible());
  EXPECT_FALSE(IsWindowVisible(form_.Handle()));
  tray_.ShowMainForm();
  EXPECT_TRUE(IsWindowVisible(form_.Handle()));
  EXPECT_FALSE(IsIconic(form_.Handle()));
  // A second copy restoring the application brings the form back from the tray too.
  tray_.HideMainForm();
  ui::App().Restore();
  EXPECT_TRUE(form_.Visible());

  tray_.SetMinimizeToTray(false);
  SendMessageW(form_.Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(form_.Handle()));
  tray_.ShowMainForm();
  EXPECT_FALSE(IsIconic(form_.Handle()));
}

TEST_F(TrayIconTest, AnimationCyclesThroughTheImageList) {
  ui::ImageList images(&form_, "IList");
  for (ui::Color c : {ui::clRed, ui::clGreen, ui::clBlue}) uitest::AddSwatch(images, c);
  tray_.SetImages(&images);
  tray_.SetIconIndex(0);
  ShowAdded();
  // Every picture in turn, round and round (a look at every tick is not guaranteed).
  std::vector<int> seen{0};
  int wraps = 0;
  tray_.SetAnimateInterval(20);
  tray_.SetAnimate(true);
  EXPECT_TRUE(PumpUntil([&] {
    int now = tray_.IconIndex();
    if (now != seen.back()) {
      EXPECT_TRUE(now >= 0 && now < 3);
      if (now < seen.back()) ++wraps;
      seen.push_back(now);
    }
    return wraps >= 2;
  }));
  EXPECT_TRUE(std::find(seen.begin(), seen.end(), 1) != seen.end() ||
              std::find(seen.begin(), seen.end(), 2) != seen.end());
  tray_.SetAnimate(false);
  tray_.SetIconIndex(0);
  EXPECT_EQ(tray_.IconIndex(), 0);
  EXPECT_NE(tray_.Icon(), nullptr);
}

}  // namespace
