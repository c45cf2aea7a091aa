// What the registry, disk and temporary-folder pages of the clean manager need of its main window.
#pragma once

#include <cstdint>
#include <string>

#include "cleanmanager/engine/scan_flags.h"
#include "shared/path_checks.h"

namespace ui {
class ListView;
}

namespace cleanmanager {

class RegistryPlaces;

class PageHost {
 public:
  virtual ~PageHost() = default;
  virtual std::string Message(int number) const = 0;
  // The window caption, which the tray hint follows.
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetTrayAnimation(bool on) {}
  // The search-completed notice.
  virtual void SearchCompleted() {}
  virtual bool HasCmdSwitch(const std::string& name) const { return false; }
  // While the windows are made and take their texts.
  virtual bool Loading() const { return false; }
  virtual const std::string& ProfilesRoot() const = 0;
  virtual const shared::SystemFolders& SystemFolders() const = 0;
  virtual ScanFlags& Flags() = 0;
  // Where the registry search reads and its fixer deletes: the system's own unless overridden.
  virtual const RegistryPlaces& Places() const;
  // Lets the window handle its messages while a registry search or fix runs on its thread.
  virtual void ProcessMessages();
  // Writes a result list as text (reporting a file that cannot be written).
  virtual void SaveListToText(const ui::ListView& list, const std::string& fileName) {}
  // While files are removed or folders cleared, the other pages cannot be shown.
  virtual void LockPages(bool locked) {}
  // The wizard's mirror of the progress and its status line.
  virtual void WizardProgress(int position, int max) {}
  virtual void WizardStatus(const std::string& text) {}
  // The pages' found counts, which the wizard shows while it searches.
  virtual void RegistryFoundCount(const std::string& count) {}
  virtual void JunkFoundCount(const std::string& count) {}
  // The wizard's cleaning boxes, unchecked once their cleanup is done.
  virtual void RegistryFixDone() {}
  virtual void DiskCleaningDone() {}
  virtual void FolderCleaningDone() {}
  // The window closes once the registry page's loop has unwound.
  virtual void CloseWindow() {}
};

}  // namespace cleanmanager
