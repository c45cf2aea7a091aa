/*
 * Gives the pages the main window through the PageHost interface. Each call forwards to the form,
 * its tray icon, its wizard page or the program object. The wizard-facing calls check form_.Wizard
 * first, because the host is made in the form's constructor before the wizard page and may be
 * called while the wizard page is null. LockPages keeps the only state of its own: the page
 * actions' enabled flags, saved on lock and put back on unlock, so a lock must be followed by an
 * unlock before the actions are locked again.
 */
#include "cleanmanager/main_page_host.h"

#include <windows.h>

#include "cleanmanager/list_rows.h"
#include "cleanmanager/program.h"
#include "cleanmanager/engine/registry_scan.h"
#include "cleanmanager/startup.h"
#include "cleanmanager/wizard_page.h"
#include "ui/application.h"

namespace cleanmanager {
namespace {

// The same five actions, in the same order, on every call; LockPages saves and restores their
// states by position in this list.
std::vector<ui::Action*> PageActions(TForm1& form) {
  return {form.fastclean, form.RegClean, form.DiskClean, form.FoldersClean, form.ListClean};
}

}  // namespace

// A function-local static, made on the first call and shared by every host that keeps this
// default; MainPageHost::Places falls back to it.
const RegistryPlaces& PageHost::Places() const {
  static const RegistryPlaces system;
  return system;
}

void PageHost::ProcessMessages() { ui::App().ProcessMessages(); }

std::string MainPageHost::Message(int number) const { return cleanmanager::Message(number); }

std::string MainPageHost::Caption() const { return form_.Caption(); }

// The tray icon's hint follows the caption, so the tray shows the same text as the title bar.
void MainPageHost::SetCaption(const std::string& caption) {
  form_.SetCaption(caption);
  form_.CoolTrayIcon1->SetHint(caption);
}

// When the animation stops, the icon goes back to index 0, the first of the tray icons that
// BuildTray loads and shows at start.
void MainPageHost::SetTrayAnimation(bool on) {
  form_.CoolTrayIcon1->SetAnimate(on);
  if (!on) form_.CoolTrayIcon1->SetIconIndex(0);
}

void MainPageHost::SearchCompleted() { ShowSearchCompleted(); }

bool MainPageHost::HasCmdSwitch(const std::string& name) const { return cleanmanager::HasCmdSwitch(name, "-/"); }

bool MainPageHost::Loading() const { return Program().formsLoading; }

const std::string& MainPageHost::ProfilesRoot() const { return Program().folders.profilesRoot; }

const shared::SystemFolders& MainPageHost::SystemFolders() const { return Program().folders.system; }

ScanFlags& MainPageHost::Flags() { return Program().flags; }

// A registryPlaces set on the program object wins; without one the pages read the system's places
// from the base class.
const RegistryPlaces& MainPageHost::Places() const {
  const CleanManager& program = Program();
  return program.registryPlaces ? *program.registryPlaces : PageHost::Places();
}

void MainPageHost::SaveListToText(const ui::ListView& list, const std::string& fileName) {
  // A file that cannot be written is told by SaveListToText itself.
  (void)cleanmanager::SaveListToText(list, fileName, Message(113));
}

// Locking saves each action's state and then disables it. A second lock while still locked returns
// early, so the saved states are never overwritten by the disabled ones. Unlocking restores by
// index and then clears the list, so an unlock with no lock before it changes nothing. For
// example, with ListClean already disabled by the minimal interface, lock then unlock leaves it
// disabled.
void MainPageHost::LockPages(bool locked) {
  std::vector<ui::Action*> actions = PageActions(form_);
  if (locked) {
    if (!unlocked_.empty()) return;
    for (ui::Action* action : actions) {
      unlocked_.push_back(action->Enabled());
      action->SetEnabled(false);
    }
    return;
  }
  // Bounded by both sizes, so a list saved from a different number of actions cannot index past
  // either vector.
  for (size_t i = 0; i < actions.size() && i < unlocked_.size(); ++i) actions[i]->SetEnabled(unlocked_[i]);
  unlocked_.clear();
}

void MainPageHost::WizardProgress(int position, int max) {
  // The range is set before the position, so the position is taken against the new maximum rather
  // than the old one.
  form_.ProgressBar3->SetRange(0, max);
  form_.ProgressBar3->SetPosition(position);
}

// The wizard's status line and cleaning boxes, where the wizard page has them.
void MainPageHost::WizardStatus(const std::string& text) {
  // The wizard page exists only once the form's constructor has made it; before that the status
  // text is dropped.
  if (form_.Wizard) form_.Wizard->Label44->SetCaption(text);
}

void MainPageHost::RegistryFoundCount(const std::string& count) {
  // The wizard page takes the count as already formatted text; the host passes it on unchanged.
  if (form_.Wizard) form_.Wizard->Edit2Change(count);
}

void MainPageHost::JunkFoundCount(const std::string& count) {
  if (form_.Wizard) form_.Wizard->Edit6Change(count);
}

void MainPageHost::RegistryFixDone() {
  // Unchecking the wizard's box marks that step as done, so the wizard does not offer it again.
  if (form_.Wizard) form_.Wizard->CheckBox3->SetChecked(false);
}

void MainPageHost::DiskCleaningDone() {
  if (form_.Wizard) form_.Wizard->CheckBox4->SetChecked(false);
}

void MainPageHost::FolderCleaningDone() {
  if (form_.Wizard) form_.Wizard->CheckBox5->SetChecked(false);
}

// Posted: the handler that asks is still on the stack.
void MainPageHost::CloseWindow() { PostMessageW(form_.Handle(), WM_CLOSE, 0, 0); }

}  // namespace cleanmanager
