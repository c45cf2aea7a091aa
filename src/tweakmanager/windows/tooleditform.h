// "Edit Tool": adds or changes one entry of the tools file. Its tag says whether it edits (1) or adds (0).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/tool_list_file.h"
#include "sys/ini.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace tweakmanager {

class TweakManager;

class TTooleditform : public ui::Form {
 public:
  TTooleditform(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Edit Tool";

  ui::CheckBox* CheckBox2;  // Separator
  ui::CheckBox* CheckBox1;  // Enabled
  ui::Label* Label1;        // Name
  // The name grid: one row per language, the language name and an editable caption.
  ui::Panel* StringGrid1;
  ui::Label* Label3;  // Main command
  ui::Edit* Edit1;
  ui::Label* Label2;                         // Supported systems
  std::array<ui::CheckBox*, 7> SystemBoxes;  // CheckBox3 .. CheckBox9
  ui::Label* Label4;                         // Additional commands
  std::array<ui::Label*, 7> SystemLabels;    // Label5 .. Label11
  std::array<ui::Edit*, 7> SystemEdits;      // Edit2 .. Edit8
  ui::Button* BitBtn1;                       // Ok
  ui::Button* BitBtn2;                       // Cancel

  // The entry to edit (the settings grid's selected row) and the languages of the name grid.
  int entry = 1;
  std::vector<std::string> languages;
  // The entry number the last Ok saved; 0 when cancelled or the write failed.
  int savedEntry = 0;

  // Fills the controls from entry n of the file; a new entry shows empty names and is enabled.
  void LoadToolEntry(const sys::IniSource& file);
  // What the controls hold.
  shared::ToolEntryEdit EditedEntry() const;
  // Ok: writes the entry (tag 1: entry n, tag 0: a new one after the highest) and closes.
  void BitBtn1Click();

  int NameRows() const { return static_cast<int>(nameLabels_.size()); }
  ui::Edit* NameEdit(int row) const { return nameEdits_[row]; }

 private:
  void SetNameRows(const std::vector<std::pair<std::string, std::string>>& names);
  void Layout();

  std::vector<ui::Label*> nameLabels_;
  std::vector<ui::Edit*> nameEdits_;
};

// The tool editor for entry (1-based grid row) when editing (tag 1), for a new entry when adding (tag 0).
// Returns the entry number saved, 0 when cancelled or the write failed (told).
int ShowToolEditor(TweakManager& program, int tag, int entry);
// Removes entry n from the tools file (the later entries move up) and reloads the tools.
[[nodiscard]] bool DeleteTool(TweakManager& program, int entry);

}  // namespace tweakmanager
