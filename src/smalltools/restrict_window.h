// The run-restriction manager's main window: the policy mode as three radio buttons, the program list
// of that mode, and a list of common programs to add with a double click.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "smalltools/run_policy.h"
#include "smalltools/shell.h"
#include "ui/form.h"
#include "ui/groupbox.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/panel.h"
#include "ui/radiogroup.h"
#include "ui/tooltip.h"

namespace smalltools {

class RestrictEditDialog;

inline constexpr const char* kRestrictCaption = "VazorudaDuv 3.1";

// What the program body hands the window.
struct RestrictSetup {
  ToolTexts texts;
  std::string settingsFile;
  // The single-instance check, run before the texts are applied (tests put in their own).
  std::function<void(const ui::Form& main)> checkRunningCopy;
  // The program's texts and settings file; no running-copy check.
  static RestrictSetup Of(const SmallTool& program);
};

// The run-restriction manager's program object.
class RestrictManager : public SmallTool {
 public:
  RestrictManager() : SmallTool(kRestrictCaption, "holmestra_", "holmestra.ini") {}
};

class RestrictWindow : public ui::Form {
 public:
  RestrictWindow(ui::Component* owner, RestrictSetup setup);
  ~RestrictWindow() override;

  // The end of building the window: running-copy check, tooltips, texts, policy mode and list.
  void Init();
  // The edit dialog is made when Add first needs it.
  void SetEditDialog(std::function<RestrictEditDialog*()> make) { editDialog_.SetMaker(std::move(make)); }

  const ToolTexts& Texts() const { return setup_.texts; }
  // The edit dialog's notices: the list takes a file name without its folder; a name holds a character no
  // file name can hold.
  const std::string& FileNameNotice() const { return fileNameNotice_; }
  const std::string& BadNameNotice() const { return badNameNotice_; }

  ui::ListView* ProgramList;
  ui::GroupBox* QuickGroup;
  ui::ListBox* QuickList;
  ui::Panel* BottomPanel;
  ui::RadioGroup* ModeGroup;
  ToolButton* DeleteButton;
  ToolButton* NewButton;

  RunPolicyMode Mode() const;
  void ReadPolicyMode();
  void ReadPolicyList();
  // Writes the list anew; an entry stored since the list was read (a second start with a switch adds
  // one) is appended to the list first, so the rewrite keeps it.
  void SavePolicyList();
  // The checked mode written to the registry: false when the user declined or the list was empty.
  [[nodiscard]] bool ApplyPolicy();
  // The program list's entries.
  std::vector<std::string> Entries() const;

  void NewPolicyEntry();
  void DeletePolicyEntry();
  // A double click or Enter in the quick-add list: its selected program.
  void QuickAddProgram();
  // Selects the entry of that name or appends it, then saves the list; nothing in mode RunAll or for an
  // empty name.
  void AddProgram(const std::string& name);

  ui::ToolTipWindow* ToolTips() const { return toolTips_.get(); }

 protected:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyTexts();
  void KeyDown(WORD& key);
  void SelectRow(int row);
  void ShowEntries(const std::vector<std::string>& entries);

  RestrictSetup setup_;
  SmallToolSettings settings_;
  std::string applyQuestion_, emptyListNotice_, applyTitle_, fileNameNotice_, badNameNotice_;
  DialogOnFirstUse<RestrictEditDialog> editDialog_;
  std::vector<std::string> stored_;  // the mode's list as last read or written
  std::unique_ptr<ui::ToolTipWindow> toolTips_;
};

}  // namespace smalltools
