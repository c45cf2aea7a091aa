// The autorun manager as the user sees it: each page with its info panel rolled up and unrolled, and the
// Properties dialog, whole in the built-in texts and each shipped language at 96 and 144 pixels per inch,
// the pages also at the window's smallest size.
#include <gtest/gtest.h>

#include <optional>

#include "support/language_check.h"
#include "support/layout_check.h"
#include "window_fixture.h"

using namespace autorun;
using autorun_testing::AutorunWindowTest;

namespace {

TEST_F(AutorunWindowTest, EveryPageAndTheDialogHoldTheirLayoutInEveryLanguageAtBothResolutions) {
  for (std::string_view shipped : testing_support::kShippedLanguages)
    testing_support::CopyShippedLanguageFile(folder.Path() + "\\", "brosmick_", shipped);
  auto page = [this](int index, std::optional<bool> rolled = std::nullopt) {
    return [this, index, rolled]() -> ui::Form& {
      TForm1& f = Form();
      f.PageControl1->SetActivePageIndex(index);
      f.PageControl1Change();
      ui::ExPanel* info = index == 0 ? f.bsSkinExPanel2 : f.bsSkinExPanel1;
      if (rolled) info->SetRollState(*rolled);
      return f;
    };
  };
  testing_support::LayoutTour tour{
      .program = "brosmick",
      .start =
          [this](std::string_view shown) {
            // "designed": no file of that name, the built-in texts.
            language = std::string(shown);
            Start();
          },
      .views = {{"autorun", page(0), true},
                {"autorun_info", page(0, false), true},
                {"services", page(1), true},
                {"services_info", page(1, false), true},
                {"places", page(2), true},
                {"properties",
                 [this]() -> ui::Form& {
                   // As Edit opens it on a Startup folder's entry: every control shows.
                   TForm2& d = Dialog();
                   d.SetTag(1);
                   d.ComboBox1->SetItemIndex(8);
                   d.ComboBox1Change();
                   d.Show();
                   return d;
                 },
                 false, [](ui::Form& d) { d.Hide(); }}},
  };
  testing_support::ExpectLayoutHoldsOnTour(tour);
}

}  // namespace
