// The layout check finds what the user sees cut or hidden, and the layer's ways of keeping texts whole
// satisfy it: each case is a small window with one fault, checked as made and again once mended.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "support/layout_check.h"
#include "support/pump.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/listview.h"
#include "ui/panel.h"
#include "ui/scrollbox.h"

namespace {

// One layout fault: make builds it on a fresh form, mend corrects it on the same form, and fault
// is matched as a substring against each line LayoutFaults reports.
struct Case {
  const char* name;
  // Makes the faulty controls on the form; mend makes them right.
  std::function<void(ui::Form&, ui::ImageList&)> make;
  std::function<void(ui::Form&, ui::ImageList&)> mend;
  const char* fault;  // a part of the fault's line
};

// Looks up the control named "List", which both list cases create.
ui::ListView& List(ui::Form& form) { return *form.Find<ui::ListView>("List"); }

const Case kCases[] = {
    {"a panel's caption under a child",
     [](ui::Form& f, ui::ImageList&) {
       auto* panel =
           ui::Make<ui::Panel>(&f, &f, {.name = "Panel", .caption = "Information", .bounds = {8, 8, 300, 100}});
       ui::Make<ui::Edit>(&f, panel, {.name = "Field", .bounds = {8, 40, 284, 22}});
     },
     [](ui::Form& f, ui::ImageList&) { f.Find<ui::Panel>("Panel")->SetCaption(""); },
     "Panel draws under F.Panel.Field"},
    {"a scroll box that does not reach its children",
     [](ui::Form& f, ui::ImageList&) {
       // The box is 100 px high while its child starts at y 150, beyond what the box can show
       // until its scroll range is updated.
       auto* box = new ui::ScrollBox(&f, &f, "Box");
       box->SetBounds(8, 8, 200, 100);
       ui::Make<ui::Edit>(&f, box, {.name = "Far", .bounds = {8, 150, 150, 22}});
     },
     [](ui::Form& f, ui::ImageList&) { f.Find<ui::ScrollBox>("Box")->UpdateScrollRange(); },
     "Far (8,150 150x22 in 0,0"},
    {"a button's picture against its caption",
     [](ui::Form& f, ui::ImageList& images) {
       auto* button = ui::Make<ui::Button>(&f, &f, {.name = "Button", .caption = "Delete", .bounds = {8, 8, 100, 25}});
       HICON icon = images.CreateIcon(0);
       // BM_SETIMAGE puts the icon straight onto the window and bypasses the button's own image
       // handling; mend takes it back, since BM_SETIMAGE returns the previous image, and frees it
       // before calling SetImage.
       SendMessageW(button->Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
     },
     [](ui::Form& f, ui::ImageList& images) {
       auto* button = f.Find<ui::Button>("Button");
       auto icon = reinterpret_cast<HICON>(SendMessageW(button->Handle(), BM_SETIMAGE, IMAGE_ICON, 0));
       DestroyIcon(icon);
       button->SetImage(images, 0);
     },
     "Button text: \"Delete\" comes"},
    {"a list's row wider than its column",
     [](ui::Form& f, ui::ImageList&) {
       auto* list = ui::Make<ui::ListView>(
           &f, &f, {.name = "List", .bounds = {8, 8, 120, 100}, .showColumnHeaders = false, .columns = {{"", 100}}});
       // A long text in a 100 px column of a 120 px list, with the header hidden.
       list->AddItem("The history of the Open and Save dialogs");
     },
     [](ui::Form& f, ui::ImageList&) { List(f).WidenToRows(); }, "List row 0 column 0"},
    {"an icon's caption cut in the icon view",
     [](ui::Form& f, ui::ImageList& images) {
       auto* list = ui::Make<ui::ListView>(
           &f, &f,
           {.name = "List", .bounds = {8, 8, 400, 200}, .viewStyle = ui::ListViewStyle::Icon, .largeImages = &images});
       // The captions are long enough to be cut at the default icon spacing.
       for (const char* caption : {"Registrierungs-Editor", "Systeminformationen", "Add or Remove Programs"})
         list->AddItem(caption, {}, 0);
     },
     [](ui::Form& f, ui::ImageList&) { List(f).FitIconSpacingToCaptions(); }, "List row "},
};

// Each case gets a new 420x220 form with one icon resource in its image list, and must report its
// fault as made and nothing once mended.
TEST(LayoutCheck, FindsEachFaultAndNoneOnceMended) {
  constexpr const char* kPictures[] = {"TEST_UNDO"};
  for (const Case& c : kCases) {
    // The unique_ptr destroys the form at the end of every pass, so no case sees another's
    // controls.
    auto form = std::make_unique<ui::Form>(nullptr, "F");
    form->SetClientSize(420, 220);
    ui::ImageList images(form.get(), "Images");
    images.AddIconResources(kPictures);
    c.make(*form, images);
    form->Show();
    uitest::Pump();
    std::vector<std::string> faults = testing_support::LayoutFaults(*form);
    bool found = false;
    // Any line that contains the case's text counts as the fault found.
    for (const std::string& fault : faults) found = found || fault.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << ::testing::PrintToString(faults);
    c.mend(*form, images);
    uitest::Pump();
    EXPECT_EQ(testing_support::LayoutFaults(*form), std::vector<std::string>()) << c.name << ", mended";
  }
}

}  // namespace
