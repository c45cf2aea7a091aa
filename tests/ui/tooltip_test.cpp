// Tooltip windows of a form's own: one tool per control.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "sys/text.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/tooltip.h"

TEST(ToolTipWindow, ToolsAreAddedReplacedAndRemovedPerControl) {
  ui::Form form;
  ui::Edit edit(&form);
  ui::ToolTipWindow tips(form.Handle());
  ASSERT_TRUE(tips.Handle());
  // The tooltip window is owned by the form and is topmost, so it shows above it.
  EXPECT_EQ(GetWindow(tips.Handle(), GW_OWNER), form.Handle());
  EXPECT_TRUE(GetWindowLongW(tips.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  // SetControlToolTip returns false for a null tooltip window or a null control.
  EXPECT_FALSE(ui::SetControlToolTip(nullptr, edit.Handle(), "tip"));
  EXPECT_FALSE(ui::SetControlToolTip(tips.Handle(), nullptr, "tip"));
  auto count = [&] { return SendMessageW(tips.Handle(), TTM_GETTOOLCOUNT, 0, 0); };
  // Reads the text back by naming the edit's handle as both the tool's window and its id.
  auto text = [&] {
    wchar_t buffer[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = edit.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(edit.Handle());
    tool.lpszText = buffer;
    SendMessageW(tips.Handle(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return sys::Narrow(buffer);
  };
  EXPECT_TRUE(tips.SetTip(edit.Handle(), "First"));
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(text(), "First");
  // A second SetTip on the same control replaces the text without adding a tool, so the count
  // stays 1.
  EXPECT_TRUE(tips.SetTip(edit.Handle(), "Second"));
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(text(), "Second");
  // An empty text removes the control's tool, taking the count to 0.
  EXPECT_TRUE(tips.SetTip(edit.Handle(), ""));
  EXPECT_EQ(count(), 0);
}
