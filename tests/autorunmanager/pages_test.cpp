// The main window's services page and other places page.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/layout_check.h"
#include "sys/registry.h"
#include "window_fixture.h"

using namespace autorun;
using autorun_testing::AutorunWindowTest;

namespace {

// A services key of this test without a service behind it, removed afterwards.
class FakeService {
 public:
  // The process id in the name keeps the key name different between test processes. Start is
  // written as 3.
  FakeService() : name_("ZarnikTestSvc_" + std::to_string(GetCurrentProcessId())) {
    sys::Registry registry(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(registry.OpenKey(Path(), true));
    EXPECT_TRUE(registry.WriteString("DisplayName", "Zarnik test service"));
    EXPECT_TRUE(registry.WriteInteger("Start", 3));
    EXPECT_TRUE(registry.WriteString("ImagePath", "c:\\zarnik\\svc.exe"));
  }
  // The whole key is deleted and the result discarded.
  ~FakeService() { (void)sys::Registry(HKEY_LOCAL_MACHINE).DeleteKey(Path()); }
  std::string Path() const { return std::string(kServicesKey) + "\\" + name_; }
  const std::string& Name() const { return name_; }
  // Returns nullopt once the key is gone, which the delete test uses to see that the key was
  // removed.
  std::optional<uint32_t> Start() const {
    sys::Registry registry(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(Path(), false)) return std::nullopt;
    return registry.ReadInteger("Start");
  }

 private:
  std::string name_;
};

TEST_F(AutorunWindowTest, ServicesPageListsChangesAndDeletesAServiceKey) {
  FakeService service;
  Start();
  TForm1& f = Form();
  f.PageControl1->SetActivePage(f.TabSheet5);
  // PageControl1Change is called by hand after each page switch, here and in the tests below.
  f.PageControl1Change();
  EXPECT_TRUE(f.runsrv->Visible() && f.gotokey->Enabled());
  EXPECT_FALSE(f.Add->Visible() || f.Add->Enabled());
  int row = -1;
  for (int i = 0; i < f.ListView1->Count(); ++i)
    if (f.ListView1->ItemText(i, 3) == service.Name()) row = i;
  ASSERT_GE(row, 0);
  EXPECT_EQ(f.ListView1->ItemText(row), "Zarnik test service");
  // Column 1 shows Start plus one: Start 3 shows as "4" and the combo index is 3. Choosing index 2
  // below writes Start 2, and the column shows "3".
  EXPECT_EQ(f.ListView1->ItemText(row, 1), "4");
  EXPECT_EQ(f.ListView1->ItemText(row, 2), "Stopped");
  f.ListView1->SetItemIndex(row);
  f.ListView1Change();
  EXPECT_EQ(f.Edit3->Text(), "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\" + service.Name());
  EXPECT_EQ(f.Edit4->Text(), "c:\\zarnik\\svc.exe");
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 3);

  f.ComboBox1->SetItemIndex(2);
  f.ComboBox1Change();
  EXPECT_EQ(service.Start(), 2u);
  EXPECT_EQ(f.ListView1->ItemText(row, 1), "3");

  // After Yes, Deletesrv removes the key and drops its row.
  dialogs.ExpectMessage("Are you really won't to remove?\n\rZarnik test service", IDYES);
  f.Deletesrv->Execute();
  EXPECT_FALSE(service.Start().has_value());
  for (int i = 0; i < f.ListView1->Count(); ++i) EXPECT_NE(f.ListView1->ItemText(i, 3), service.Name());
}

TEST_F(AutorunWindowTest, OtherPlacesPageAppliesWhatItShowsAndOpensStartupFiles) {
  sys::Registry registry(HKEY_CURRENT_USER);
  const char* winlogon = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
  std::optional<std::string> oldSystem;
  // The current System value is recorded so that it can be written back after the apply.
  if (registry.OpenKey(winlogon, false)) oldSystem = registry.ReadString("System");
  Start();
  TForm1& f = Form();
  f.PageControl1->SetActivePage(f.TabSheet2);
  f.PageControl1Change();
  EXPECT_FALSE(f.Run->Enabled() || f.runsrv->Enabled());
  f.Edit12->SetText("zarnik_system.exe");
  f.ApplyButton->Click();
  ASSERT_TRUE(registry.OpenKey(winlogon, false));
  EXPECT_EQ(registry.ReadString("System"), "zarnik_system.exe");
  if (oldSystem)
    (void)registry.WriteString("System", *oldSystem);
  else
    (void)registry.DeleteValue("System");

  // The launcher call for system.ini asks for a maximized window.
  f.bsSkinButton5->Click();  // System.ini
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].showCommand, SW_SHOWMAXIMIZED);
  EXPECT_NE(launcher.calls[0].file.find("system.ini"), std::string::npos);
}

}  // namespace

namespace {

// Escape closes the main window; edits of the other places page that were not applied are asked about.
TEST_F(AutorunWindowTest, EscapeClosesAndAsksAboutEditsNotApplied) {
  sys::Registry registry(HKEY_CURRENT_USER);
  const char* winlogon = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
  std::optional<std::string> oldSystem;
  if (registry.OpenKey(winlogon, false)) oldSystem = registry.ReadString("System");
  // Each call opens a fresh reader, so it sees the value as it is at that moment.
  auto system = [&] {
    sys::Registry reader(HKEY_CURRENT_USER);
    return reader.OpenKey(winlogon, false) ? reader.ReadString("System") : std::nullopt;
  };
  Start();
  TForm1& f = Form();
  f.PageControl1->SetActivePage(f.TabSheet2);
  f.PageControl1Change();
  f.Edit12->SetText("zarnik_unapplied.exe");
  // Escape with an unapplied edit asks first; Cancel keeps the window open and writes nothing.
  dialogs.ExpectMessage("The changes of this page are not applied. Apply them now?", IDCANCEL);
  uitest::PostKey(f.Edit12->Handle(), VK_ESCAPE);
  EXPECT_FALSE(uitest::CloseEndedTheLoop());
  EXPECT_TRUE(f.Visible());
  EXPECT_NE(system(), "zarnik_unapplied.exe");

  // Yes applies the edit and then closes, ending the message loop.
  dialogs.ExpectMessage("Apply them now?", IDYES);
  uitest::PostKey(f.Edit12->Handle(), VK_ESCAPE);
  EXPECT_TRUE(uitest::CloseEndedTheLoop());
  EXPECT_EQ(system(), "zarnik_unapplied.exe");
  ASSERT_TRUE(registry.OpenKey(winlogon, false));
  if (oldSystem)
    (void)registry.WriteString("System", *oldSystem);
  else
    (void)registry.DeleteValue("System");

  // Nothing edited: the close asks nothing.
  Start();
  Form().PageControl1->SetActivePage(Form().TabSheet2);
  Form().PageControl1Change();
  uitest::PostKey(Form().Edit12->Handle(), VK_ESCAPE);
  EXPECT_TRUE(uitest::CloseEndedTheLoop());
}

// The pages built when first shown take the window's scale, as the first page made with the window does.
TEST_F(AutorunWindowTest, PagesBuiltWhenFirstShownTakeTheWindowsScale) {
  // The body runs at both resolutions. Sizes are checked as 96-dpi values scaled with MulDiv, so
  // 120 at 144 pixels per inch is 180.
  testing_support::AtBothResolutions([&] {
    Start();
    TForm1& f = Form();
    const int pixelsPerInch = testing_support::CheckedPixelsPerInch();
    // Pages 1 and 2 are built when first shown, and each must keep the layout rules after it is
    // pumped.
    for (int page : {1, 2}) {
      f.PageControl1->SetActivePageIndex(page);
      f.PageControl1Change();
      uitest::Pump();
      testing_support::ExpectLayoutHolds(f, "page " + std::to_string(page));
    }
    EXPECT_EQ(f.ComboBox1->Width(), MulDiv(120, pixelsPerInch, 96));
    EXPECT_EQ(f.ApplyButton->Width(), MulDiv(100, pixelsPerInch, 96));
    EXPECT_EQ(f.bsSkinExPanel1->Width(), f.bsSkinExPanel2->Width());
    EXPECT_EQ(f.bsSkinExPanel1->Height(), f.bsSkinExPanel2->Height());

    // The autorun info panel's fields, made when it first unrolls, after the window got narrower.
    f.PageControl1->SetActivePageIndex(0);
    f.PageControl1Change();
    // The window is narrowed before the panel first unrolls. The right margin of Edit6 must be 8
    // at 96 dpi, and widening must keep the same margin after bsSkinMemo1.
    f.SetBounds(f.Left(), f.Top(), MulDiv(600, pixelsPerInch, 96), f.Height());
    f.bsSkinExPanel2->SetRollState(false);
    uitest::Pump();
    testing_support::ExpectLayoutHolds(f, "page 0, info panel unrolled");
    EXPECT_EQ(f.Edit21->Height(), MulDiv(22, pixelsPerInch, 96));
    const int margin = f.bsSkinExPanel2->ClientWidth() - (f.Edit6->Left() + f.Edit6->Width());
    EXPECT_EQ(margin, MulDiv(8, pixelsPerInch, 96));
    f.SetBounds(f.Left(), f.Top(), MulDiv(700, pixelsPerInch, 96), f.Height());
    EXPECT_EQ(f.bsSkinExPanel2->ClientWidth() - (f.bsSkinMemo1->Left() + f.bsSkinMemo1->Width()), margin);
    testing_support::ExpectLayoutHolds(f, "page 0, info panel unrolled, wider");
  });
}

}  // namespace
