// What the pages of the clean manager need of its main window.
#pragma once

#include <cstdint>
#include <string>

#include "cleanmanager/scan_flags.h"
#include "shared/path_checks.h"

namespace ui {
class ListView;
}

namespace cleanmanager {

class PageHost {
 public:
  virtual ~PageHost() = default;
  virtual std::string Message(int number) const = 0;
  // The window caption, which the tray hint follows.
  virtual std::string Caption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetTrayAnimation(bool on) = 0;
  // The search-completed notice.
  virtual void SearchCompleted() = 0;
  virtual bool HasCmdSwitch(const std::string& name) const = 0;
  virtual const std::string& ProfilesRoot() const = 0;
  virtual const shared::SystemFolders& SystemFolders() const = 0;
  virtual ScanFlags& Flags() = 0;
  // Writes a result list as text (reporting a file that cannot be written).
  virtual void SaveListToText(const ui::ListView& list, const std::string& fileName) = 0;
  // While files are removed or folders cleared, the other pages cannot be shown.
  virtual void LockPages(bool locked) {}
  // The wizard's mirror of the progress and its status line, and its cleaning boxes.
  virtual void WizardProgress(int position, int max) {}
  virtual void WizardStatus(const std::string& text) {}
  virtual void DiskCleaningDone() {}
  virtual void FolderCleaningDone() {}
};

}  // namespace cleanmanager
