/*
 * Tests finding and activating another running copy of the program by the exact title of its
 * top-level window. The fixture registers one window class, builds a title unique to the process
 * and the test, and creates windows through Make, which records each one so TearDown can destroy
 * it. The cases check that the program's own windows are skipped, whether one is given or a list,
 * that owned windows do not count, that case matters unless the option to ignore it is passed, and
 * that activation restores and brings forward a minimised copy and then calls the exit callback
 * with 0.
 */
#include "shared/running_copy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "sys/text.h"

namespace {

// Real top-level windows of a plain class; all destroyed with the fixture.
class RunningCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
    // Unique per test, so windows of other runs never match.
    title_ = "Tweak Manager " + std::to_string(GetCurrentProcessId()) + " " +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  void TearDown() override {
    // Destroying an owner also destroys its owned windows, so going in reverse destroys an owned
    // window before its owner.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) DestroyWindow(*it);
  }

  HWND Make(const std::string& text, HWND owner = nullptr, DWORD style = WS_OVERLAPPEDWINDOW) {
    HWND window = CreateWindowExW(0, kClass, sys::Widen(text).c_str(), style, 10, 10, 200, 100, owner, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_NE(window, nullptr);
    windows_.push_back(window);
    return window;
  }

  static constexpr const wchar_t* kClass = L"ZarnikRunningCopyTest";
  std::string title_;
  std::vector<HWND> windows_;
};

TEST_F(RunningCopyTest, FindsAnotherUnownedWindowButNotItsOwn) {
  HWND own = Make(title_);
  EXPECT_EQ(shared::FindRunningCopy(title_, own), nullptr);
  // Never shown, so the search does not depend on a window being visible.
  HWND other = Make(title_);  // hidden, as an application window is
  EXPECT_EQ(shared::FindRunningCopy(title_, own), other);
  EXPECT_EQ(shared::FindRunningCopy(title_, other), own);
}

TEST_F(RunningCopyTest, EveryOneOfSeveralOwnWindowsIsSkipped) {
  HWND main = Make(title_);
  HWND application = Make(title_);
  EXPECT_EQ(shared::FindRunningCopy(title_, {main, application}), nullptr);
  HWND other = Make(title_);
  EXPECT_EQ(shared::FindRunningCopy(title_, {main, application}), other);
}

TEST_F(RunningCopyTest, OwnedWindowsAndOtherCaseDoNotCount) {
  HWND own = Make("own " + title_);
  HWND owner = Make("owner " + title_);
  // The owned popup is the only window with exactly the title, the other two having prefixes, so a
  // null result shows owned windows are skipped.
  HWND owned = Make(title_, owner, WS_POPUP | WS_CAPTION);
  ASSERT_EQ(GetWindow(owned, GW_OWNER), owner);
  EXPECT_EQ(shared::FindRunningCopy(title_, own), nullptr);

  HWND upper = Make(sys::UpperCase(title_));
  EXPECT_EQ(shared::FindRunningCopy(title_, own), nullptr);
  // The clean manager's check lower-cases both texts.
  EXPECT_EQ(shared::FindRunningCopy(title_, own, shared::TitleCase::kIgnored), upper);
  // The only match for the upper-cased title is the window passed as the program's own, so nothing
  // is found.
  EXPECT_EQ(shared::FindRunningCopy(sys::UpperCase(title_), upper, shared::TitleCase::kIgnored), nullptr);
  // A title one character short matches nothing, so the whole title is compared, not a prefix.
  EXPECT_EQ(shared::FindRunningCopy(title_.substr(0, title_.size() - 1), own), nullptr);
}

TEST_F(RunningCopyTest, ActivatingRestoresTheCopyAndEndsWithExitCodeZero) {
  HWND own = Make(title_);
  std::vector<unsigned> exits;
  auto record = [&](unsigned code) { exits.push_back(code); };
  // With no other copy the result is false and the exit callback is not called.
  EXPECT_FALSE(shared::ActivateRunningCopy(title_, own, record));
  EXPECT_TRUE(exits.empty());

  // The first copy runs minimised.
  HWND copy = Make(title_, nullptr, WS_OVERLAPPEDWINDOW | WS_MINIMIZE);
  // Shown minimised without being activated, so the activation has to restore it and bring it to
  // the foreground.
  ShowWindow(copy, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(IsIconic(copy));
  EXPECT_TRUE(shared::ActivateRunningCopy(title_, own, record));
  EXPECT_EQ(exits, std::vector<unsigned>{0});
  EXPECT_FALSE(IsIconic(copy));
  EXPECT_TRUE(IsWindowVisible(copy));
  EXPECT_EQ(GetForegroundWindow(), copy);
}

}  // namespace
