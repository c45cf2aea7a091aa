// The application-paths manager's main window: the list of application-path aliases, red where the
// program file is missing, the selected entry's details, and New, Delete, Edit and Run.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "smalltools/shell.h"
#include "ui/form.h"
#include "ui/imagelist.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/panel.h"
#include "ui/tooltip.h"

namespace smalltools {

class PathEditDialog;

inline constexpr const char* kPathsCaption = "Zarnik Paths v 3.0";

// Messages 13 to 19 of section "MainWindow", read once at start.
struct PathsMessages {
  std::string emptyName, nameExists, deleteTitle, deleteQuestion, registered;
  // Asked before a file given on the command line replaces an alias of its name.
  std::string replaceQuestion;
  // The edit dialog's command box is empty.
  std::string emptyCommand;
  static PathsMessages Read(const ToolTexts& texts);
};

// What the program body hands the window.
struct PathsSetup {
  ToolTexts texts;
  PathsMessages messages;
  std::string settingsFile;
  // The single-instance check, run before the texts are applied (tests put in their own).
  std::function<void(const ui::Form& main)> checkRunningCopy;
  // The program's texts, messages and settings file; no running-copy check.
  static PathsSetup Of(const SmallTool& program);
};

// The application-paths manager's program object.
class PathsManager : public SmallTool {
 public:
  PathsManager() : SmallTool(kPathsCaption, "gandrupe_", "gandrupe.ini") {}
};

class PathsWindow : public ui::Form {
 public:
  // The smallest window, in designed pixels.
  static constexpr int kMinimumWidth = 340, kMinimumHeight = 300;

  PathsWindow(ui::Component* owner, PathsSetup setup);
  ~PathsWindow() override;

  // The end of building the window: tooltips, the running-copy check, placement, texts, the list.
  void Init();
  // The edit dialog is made when New or Edit first needs it.
  void SetEditDialog(std::function<PathEditDialog*()> make) { editDialog_.SetMaker(std::move(make)); }

  const PathsSetup& Setup() const { return setup_; }

  ui::ListView* PathList;
  ui::Panel* BottomPanel;
  ui::Label* NameLabel;
  ui::Label* CommandLabel;
  ui::Label* FolderLabel;
  ToolButton* NewButton;
  ToolButton* DeleteButton;
  ToolButton* EditButton;
  ToolButton* RunButton;
  ui::ImageList* Glyphs;

  void LoadPathList();
  void ShowPathDetails();
  void NewPathEntry();
  void EditPathEntry();
  void DeletePathEntry();
  void RunPathEntry();
  // Selects the row of that alias (compared without regard to case) and scrolls it into view; with
  // focus the list gets the focus first.
  void SelectEntry(const std::string& name, bool focus);
  int FindRow(const std::string& name) const;

  ui::ToolTipWindow* ToolTips() const { return toolTips_.get(); }

 private:
  void ApplyTexts();
  void KeyDown(WORD& key, bool onWindow);

  PathsSetup setup_;
  SmallToolSettings settings_;
  DialogOnFirstUse<PathEditDialog> editDialog_;
  std::unique_ptr<ui::ToolTipWindow> toolTips_;
};

}  // namespace smalltools
