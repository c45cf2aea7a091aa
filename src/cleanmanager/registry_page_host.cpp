// The registry page on the main window: what the page asks of the window, the program's flags,
// texts and folders.
#include <windows.h>

#include "cleanmanager/list_rows.h"
#include "cleanmanager/mainform.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "cleanmanager/startup.h"
#include "ui/checkbox.h"
#include "ui/label.h"

namespace cleanmanager {
namespace {

// Adapts the main window to what the registry page asks of it: texts come from the program's
// message table, flags and folders from the program object, and wizard progress and status go to
// the window's own controls.
class MainWindowRegistryHost : public RegistryPageHost {
 public:
  explicit MainWindowRegistryHost(TForm1& form) : form_(form) {}

  std::string Message(int number) const override { return cleanmanager::Message(number); }
  std::string Caption() const override { return form_.Caption(); }
  // The tray icon's hint gets the same text, so the tray tooltip follows the window caption.
  void SetCaption(const std::string& caption) override {
    form_.SetCaption(caption);
    form_.CoolTrayIcon1->SetHint(caption);
  }
  void SetTrayAnimation(bool on) override {
    form_.CoolTrayIcon1->SetAnimate(on);
    // Stopping the animation also puts back icon 0, so the tray does not stay on whichever frame
    // was showing.
    if (!on) form_.CoolTrayIcon1->SetIconIndex(0);
  }
  void SearchCompleted() override { ShowSearchCompleted(); }
  bool HasCmdSwitch(const std::string& name) const override { return cleanmanager::HasCmdSwitch(name, "-/"); }
  const shared::SystemFolders& SystemFolders() const override { return Program().folders.system; }
  RegistryScanFlags& Flags() override { return cleanmanager::Flags(); }
  const RegistryPlaces& Places() const override { return places_; }
  void SaveListToText(const ui::ListView& list, const std::string& fileName) override {
    cleanmanager::SaveListToText(list, fileName);
  }
  void WizardProgress(int position, int max) override {
    // The range goes first: a progress bar clamps its position to the current range, so a position
    // above an old maximum would be cut.
    form_.ProgressBar3->SetRange(0, max);
    form_.ProgressBar3->SetPosition(position);
  }
  void WizardStatus(const std::string& text) override {
    // Controls are looked up by name; a label that is not found is skipped without error.
    if (auto* label = form_.Find<ui::Label>("Label44")) label->SetCaption(text);
  }
  void WizardRegistryCount(const std::string& text) override {
    if (auto* label = form_.Find<ui::Label>("Label36")) label->SetCaption(text);
  }
  void RegistryFixDone() override {
    if (auto* box = form_.Find<ui::CheckBox>("CheckBox3")) box->SetChecked(false);
  }
  // Posted: the handler that asks is still on the stack.
  void CloseWindow() override { PostMessageW(form_.Handle(), WM_CLOSE, 0, 0); }

 private:
  TForm1& form_;
  RegistryPlaces places_;
};

}  // namespace

void TForm1::BuildRegistryPage() {
  // The host is made before the page because the page is constructed with a reference to it.
  registryHost_ = std::make_unique<MainWindowRegistryHost>(*this);
  RegistryOptionControls controls{PageControl2, TabSheet4, TabSheet7, TabSheet6, ListView4, ListView9,
                                  CheckBox1,    CheckBox2, ProgressBar2, Timer2};
  RegistryPage = std::make_unique<TRegistryPage>(this, RegPanel, controls, *registryHost_, EntryDialogParts{});
}

}  // namespace cleanmanager
