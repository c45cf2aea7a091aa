/*
 * Builds the statistics window as two columns of labels, one row per count, and refills the values
 * each time the window is shown. The caption table and the value labels share one index, and the
 * static_assert keeps the table as long as the counts. ShowStatistics hands the plug-in folder,
 * the OS code, the new-days setting and today's date to CountPluginStatistics, and copies the
 * running counts it reports into the value labels.
 */
#include "tweakmanager/windows/statisticform.h"

#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/program.h"
#include "ui/application.h"

namespace tweakmanager {
namespace {

constexpr const char* kCaptions[] = {"Plugins count",
                                     "Parameters count",
                                     "Plugins for your system",
                                     "New plugins count",
                                     "Danger plugins count",
                                     "Registry plugins",
                                     "Ini files plugins",
                                     "DLL plugins",
                                     "Wizards plugins",
                                     "Plugins for Windows 95",
                                     "Plugins for Windows 98,98SE",
                                     "Plugins for Windows ME",
                                     "Plugins for Windows NT 4.x",
                                     "Plugins for Windows 2000",
                                     "Plugins for Windows XP",
                                     "Plugins for Windows 2003 server"};
// Adding a count without a caption, or a caption without a count, fails the build here instead of
// indexing past the table.
static_assert(std::size(kCaptions) == kStatisticCounts);

}  // namespace

TStatisticForm::TStatisticForm(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "StatisticForm"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetKeyPreview(true);
  // Rows are 20 pixels apart from a top of 8; with sixteen counts the client area is 16 + 16 * 20
  // = 336 pixels high.
  SetClientSize(300, 16 + kStatisticCounts * 20);
  for (int i = 0; i < kStatisticCounts; ++i) {
    // Caption labels take the odd names and value labels the even ones, so row i is the pair
    // Label(2i+1), Label(2i+2): row 0 is Label1 and Label2.
    CaptionLabels[i] = new ui::Label(this, this, "Label" + std::to_string(2 * i + 1));
    CaptionLabels[i]->SetCaption(kCaptions[i]);
    CaptionLabels[i]->SetLeft(12);
    CaptionLabels[i]->SetTop(8 + i * 20);
    ValueLabels[i] = new ui::Label(this, this, "Label" + std::to_string(2 * i + 2));
    ValueLabels[i]->SetCaption("0");
    ValueLabels[i]->SetLeft(230);
    ValueLabels[i]->SetTop(8 + i * 20);
  }
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    if (key == VK_RETURN || key == VK_ESCAPE) {
      // Zeroing the key keeps Enter and Escape from reaching the focused control once the window
      // closes.
      key = 0;
      Close();
    }
  };
  OnShow = [this] { ShowStatistics(); };
}

void TStatisticForm::ShowStatistics() {
  ui::HourglassCursor busy;
  // Every count starts at 0; the labels follow the counts as the walk goes (at most ten times a second:
  // a label costs more than reading a plug-in) and show the counts reached when it ends, however it ends.
  PluginStatistics reached{}, shown{};
  // Clearing first keeps the values of an earlier showing from standing while the new count runs.
  for (ui::Label* label : ValueLabels) label->SetCaption("0");
  auto show = [&] {
    // Only labels whose count moved since the last update are set, and shown records what each
    // label now holds.
    for (int i = 0; i < kStatisticCounts; ++i)
      if (reached[i] != shown[i]) ValueLabels[i]->SetCaption(std::to_string(shown[i] = reached[i]));
  };
  ULONGLONG shownAt = GetTickCount64();
  try {
    CountPluginStatistics(program.Folders().pluginsFolder, program.osCode, program.settings.newDays, Today(),
                          [&](const PluginStatistics& counts) {
                            reached = counts;
                            // A report arriving less than 100 ms after the last update only
                            // refreshes reached; a later report or the final show() puts it on
                            // screen.
                            if (GetTickCount64() - shownAt < 100) return;
                            show();
                            shownAt = GetTickCount64();
                          });
  } catch (...) {
    // An exception from the walk still leaves the partial counts on screen before it propagates.
    show();
    throw;
  }
  show();
}

}  // namespace tweakmanager
