// What the plug-in pane asks of the program and of the windows around it.
#pragma once

#include <string>

#include "shared/program_language.h"
#include "sys/registry.h"
#include "tweakmanager/model/plugin_paths.h"
#include "tweakmanager/settings.h"
#include "tweakmanager/undo/undo_history.h"

namespace tweakmanager {

class PaneHost {
 public:
  virtual ~PaneHost() = default;
  // The language plug-ins are read in, with the message table.
  virtual const shared::ProgramLanguage& Language() const = 0;
  virtual const TweakSettings& Settings() const = 0;
  virtual const std::string& OsCode() const = 0;
  // The theme the tree is restricted to; empty: all themes.
  virtual const std::string& CurrentTheme() const = 0;
  // Where plug-in file names lead, and the undo folder that keeps the pictures' backups.
  virtual PluginPlaces Places() const = 0;
  virtual const std::string& UndoFolder() const = 0;
  // The one registry object of every reader and writer.
  virtual sys::Registry& Registry() = 0;
  // The undo history, null before it is loaded; LimitHistory applies the settings' limit after a record.
  virtual UndoHistory* History() = 0;
  virtual void LimitHistory() = 0;
  virtual void WriteLog(const std::string& line) = 0;
  // Message n followed by the detail, as the program tells every failure.
  virtual void ReportFailure(int message, const std::string& detail) = 0;
  // The icon chooser, shown modally: the icon chosen, empty when none was.
  virtual std::string ChooseIcon() = 0;
  // The picture viewer on a file.
  virtual void ViewPicture(const std::string& file) = 0;
};

}  // namespace tweakmanager
