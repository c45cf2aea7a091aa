// The tweak manager as the user sees it: the main window bare and with each shipped plug-in's page, every
// tab of the settings dialog and every other window, whole in the built-in texts and each shipped language
// at 96 and 144 pixels per inch, the main window also at its smallest size.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "support/language_check.h"
#include "support/layout_check.h"
#include "support/registry_key.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "sys/text.h"
#include "tweakmanager/model/plugin_tree.h"
#include "tweakmanager/model/work_folders.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/forms.h"
#include "tweakmanager/windows/startup.h"
#include "ui/application.h"

namespace fs = std::filesystem;
using namespace tweakmanager;

namespace {

// The shipped plug-ins, by file name without the extension.
std::vector<std::string> ShippedPlugins() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(sys::Widen(testing_support::ShippedContent("Plugins"))))
    if (entry.path().extension() == ".plg") names.push_back(sys::Narrow(entry.path().stem().wstring()));
  std::sort(names.begin(), names.end());
  return names;
}

// A tweak manager in a folder of its own with the shipped plug-ins and language files, started in one
// language with its main window shown and every other window made.
class TweakLayoutTest : public ::testing::Test {
 protected:
  TweakLayoutTest() {
    fs::copy(sys::Widen(testing_support::ShippedContent("Plugins")), sys::Widen(folder_.Path() + "\\Plugins"));
    for (std::string_view language : testing_support::kShippedLanguages)
      testing_support::CopyShippedLanguageFile(folder_.Path() + "\\", "telquara_", language);
    // Every plug-in in the tree, the unsupported and the dangerous ones too: the expert mode without filters.
    folder_.Write("telquara.ini",
                  "[Preference]\r\nFirstRun=0\r\nProfMode=1\r\nflag_only_danger=0\r\nflag_only_support=0\r\n");
  }
  ~TweakLayoutTest() override { Stop(); }

  // allForms: every window made at once (the windows' own tour); the plug-in tours need the main window alone,
  // as the program makes it.
  void Start(std::string_view language, bool allForms) {
    Stop();
    program_ = std::make_unique<TweakManager>();
    scope_.emplace(*program_);
    program_->queryOs = [] { return shared::SystemOs{"XP"}; };
    program_->appPathsRoot = HKEY_CURRENT_USER;
    program_->appPathsKey = appPaths_.Path();
    program_->SetFolders(CreateWorkFolders(folder_.Path() + "\\telquara.exe"));
    // "designed": no file of that name, the built-in texts.
    program_->LoadLanguage(language);
    CreateForms(*program_);
    ApplyLanguage(*program_);
    program_->forms.mainform->Show();
    if (allForms) program_->CreateAllForms();
    for (int i = 0; i < 5; ++i) ui::App().ProcessMessages();
  }
  void Stop() {
    if (!program_) return;
    program_->DestroyForms();
    scope_.reset();
    program_.reset();
  }
  TweakForms& Windows() { return program_->forms; }
  void Tour(const std::vector<testing_support::LayoutView>& views, bool allForms) {
    testing_support::ExpectLayoutHoldsOnTour({
        .program = "telquara",
        .start = [this, allForms](std::string_view language) { Start(language, allForms); },
        .views = views,
        .stop = [this] { Stop(); },
    });
  }

  // The main window with the page of the shipped plug-in of that file name.
  ui::Form& PluginPage(const std::string& file) {
    Tmainform& main = *Windows().mainform;
    ui::TreeView& tree = *main.PluginsTree;
    std::function<ui::TreeItem(ui::TreeItem)> find = [&](ui::TreeItem item) -> ui::TreeItem {
      for (; item; item = tree.Next(item)) {
        const auto* node = static_cast<const TreeNode*>(tree.ItemData(item));
        if (node && fs::path(sys::Widen(node->data.path)).stem() == sys::Widen(file)) return item;
        if (ui::TreeItem found = find(tree.FirstChild(item))) return found;
      }
      return nullptr;
    };
    ui::TreeItem item = find(tree.First());
    EXPECT_NE(item, nullptr) << file;
    if (item) tree.Select(item);
    return main;
  }

  testing_support::TempFolder folder_;
  testing_support::TestRegistryKey appPaths_{"TweakLayoutAppPaths"};
  ui::ScriptedDialogs dialogs_;
  ui::DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<TweakManager> program_;
  std::optional<ProgramScope> scope_;
};

// The tour in six parts, so that the test executable's shards share it: the main window with a fifth of the
// plug-in pages, the other four fifths, and the settings dialog's tabs with every other window.
constexpr int kPluginParts = 5;
class TweakTourPart : public TweakLayoutTest, public ::testing::WithParamInterface<int> {
 protected:
  std::vector<testing_support::LayoutView> PluginViews(int part) {
    std::vector<testing_support::LayoutView> views;
    if (part == 0) views.push_back({"main", [this]() -> ui::Form& { return *Windows().mainform; }, true});
    std::vector<std::string> plugins = ShippedPlugins();
    for (size_t i = part; i < plugins.size(); i += kPluginParts)
      views.push_back(
          {"plugin_" + plugins[i], [this, plugin = plugins[i]]() -> ui::Form& { return PluginPage(plugin); }, true});
    return views;
  }
  std::vector<testing_support::LayoutView> WindowViews() {
    using View = testing_support::LayoutView;
    auto hide = [](ui::Form& window) { window.Hide(); };
    std::vector<View> views;
    // The settings dialog's tabs the user can choose (the program hides those of features it does not have).
    for (const char* tab :
         {"TabSheet1", "TabSheet2", "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet9", "TabSheet10", "TabSheet11"})
      views.push_back({std::string("settings_") + tab,
                       [this, tab]() -> ui::Form& {
                         TSettForm& settings = *Windows().SettForm;
                         settings.Show();
                         settings.PageControl1->SetActivePage(settings.Find<ui::TabSheet>(tab));
                         return settings;
                       },
                       false, hide});
    // Every other window as it is shown, hidden again after the check.
    auto window = [&](const char* name, auto slot) {
      views.push_back({name,
                       [this, slot]() -> ui::Form& {
                         ui::Form& shown = *(Windows().*slot);
                         shown.Show();
                         return shown;
                       },
                       false, hide});
    };
    window("Form1", &TweakForms::Form1);
    window("FormTips", &TweakForms::FormTips);
    window("StatisticForm", &TweakForms::StatisticForm);
    window("Form3", &TweakForms::Form3);
    window("Form7", &TweakForms::Form7);
    window("addthemeform", &TweakForms::addthemeform);
    window("Form8", &TweakForms::Form8);
    window("Tooleditform", &TweakForms::Tooleditform);
    window("OSForm", &TweakForms::OSForm);
    window("ToolBarForm", &TweakForms::ToolBarForm);
    window("LogForm", &TweakForms::LogForm);
    window("FavForm", &TweakForms::FavForm);
    window("ViewForm", &TweakForms::ViewForm);
    window("EditForm", &TweakForms::EditForm);
    window("SubjForm", &TweakForms::SubjForm);
    window("EditObjectForm", &TweakForms::EditObjectForm);
    window("os_Form", &TweakForms::os_Form);
    return views;
  }
};

TEST_P(TweakTourPart, EveryViewHoldsItsLayoutInEveryLanguageAtBothResolutions) {
  if (GetParam() < kPluginParts)
    Tour(PluginViews(GetParam()), false);
  else
    Tour(WindowViews(), true);
}
INSTANTIATE_TEST_SUITE_P(TweakLayout, TweakTourPart, ::testing::Range(0, kPluginParts + 1));

}  // namespace
