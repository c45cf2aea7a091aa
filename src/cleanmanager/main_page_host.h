// The main window as its registry, disk and temporary-folder pages see it.
#pragma once

#include <vector>

#include "cleanmanager/page_host.h"

namespace cleanmanager {

// A forward declaration is enough here, since the host only keeps a reference to the form.
class TForm1;

// TForm1 owns its host through a unique_ptr and destroys its pages before that host. The host's
// reference to the form therefore lasts as long as the pages that call it.
class MainPageHost : public PageHost {
 public:
  explicit MainPageHost(TForm1& form) : form_(form) {}

  std::string Message(int number) const override;
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetTrayAnimation(bool on) override;
  void SearchCompleted() override;
  bool HasCmdSwitch(const std::string& name) const override;
  bool Loading() const override;
  const std::string& ProfilesRoot() const override;
  const shared::SystemFolders& SystemFolders() const override;
  ScanFlags& Flags() override;
  const RegistryPlaces& Places() const override;
  void SaveListToText(const ui::ListView& list, const std::string& fileName) override;
  // Pairs with LockPages(false); while locked, the page actions' earlier states are kept in
  // unlocked_.
  void LockPages(bool locked) override;
  void WizardProgress(int position, int max) override;
  void WizardStatus(const std::string& text) override;
  void RegistryFoundCount(const std::string& count) override;
  void JunkFoundCount(const std::string& count) override;
  void RegistryFixDone() override;
  void DiskCleaningDone() override;
  void FolderCleaningDone() override;
  void CloseWindow() override;

 private:
  TForm1& form_;
  std::vector<bool> unlocked_;  // the page actions' states before the lock
};

}  // namespace cleanmanager
