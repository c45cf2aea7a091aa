/*
 * Builds the "Edit Tool" dialog for one entry of the tools file: separator and enabled boxes, a
 * per-language name grid, the main command, seven supported-system boxes and seven per-system
 * commands. ShowToolEditor sets the tag, entry and languages and then shows the dialog modally.
 * OnShow loads the entry, which rebuilds the name rows and lays the window out again. Ok gathers
 * the controls into a ToolEntryEdit, saves it or adds it, records the resulting number in
 * savedEntry and reloads the tools. DeleteTool removes an entry and reloads the same way.
 */
#include "tweakmanager/windows/tooleditform.h"

#include "sys/text.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/tools_menu.h"
#include "tweakmanager/program.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// Captions of the seven additional-command rows, one per SystemEdits index.
constexpr const char* kSystemNames[] = {"Windows 95",   "Windows 98", "Windows ME",         "Windows NT",
                                        "Windows 2000", "Windows XP", "Windows 2003 server"};
// Designed height of one name row and of one command row, scaled by ScaleValue.
constexpr int kRowHeight = 24;

}  // namespace

TTooleditform::TTooleditform(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "Tooleditform"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);

  CheckBox2 = new ui::CheckBox(this, this, "CheckBox2");
  CheckBox2->SetCaption("Separator");
  CheckBox1 = new ui::CheckBox(this, this, "CheckBox1");
  CheckBox1->SetCaption("Enabled");
  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetCaption("Name");
  StringGrid1 = new ui::Panel(this, this, "StringGrid1");
  StringGrid1->SetCaption("");
  Label3 = new ui::Label(this, this, "Label3");
  Label3->SetCaption("Main command");
  Edit1 = new ui::Edit(this, this, "Edit1");
  Label2 = new ui::Label(this, this, "Label2");
  Label2->SetCaption("Supported systems");
  // Box i is named CheckBox(i+3), giving CheckBox3 to CheckBox9, and is captioned from
  // shared::kToolSystems[i].
  for (size_t i = 0; i < SystemBoxes.size(); ++i) {
    SystemBoxes[i] = new ui::CheckBox(this, this, "CheckBox" + std::to_string(i + 3));
    SystemBoxes[i]->SetCaption(std::string(shared::kToolSystems[i]));
  }
  Label4 = new ui::Label(this, this, "Label4");
  Label4->SetCaption("Additional commands");
  for (size_t i = 0; i < SystemEdits.size(); ++i) {
    SystemLabels[i] = new ui::Label(this, this, "Label" + std::to_string(i + 5));
    SystemLabels[i]->SetCaption(kSystemNames[i]);
    SystemEdits[i] = new ui::Edit(this, this, "Edit" + std::to_string(i + 2));
  }
  BitBtn1 = new ui::Button(this, this, "BitBtn1");
  BitBtn1->SetCaption("Ok");
  BitBtn1->SetDefault(true);
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn2 = new ui::Button(this, this, "BitBtn2");
  BitBtn2->SetCaption("Cancel");
  BitBtn2->SetCancel(true);
  // Cancel leaves savedEntry at the 0 that ShowToolEditor set.
  BitBtn2->OnClick = [this] {
    SetModalResult(ui::ModalResult::Cancel);
    Close();
  };
  OnShow = [this] {
    // Without a tools file the controls keep whatever they held before.
    if (program.toolsFile) LoadToolEntry(*program.toolsFile);
  };
  // The first layout has no name rows; SetNameRows lays the window out again once the entry is
  // loaded.
  Layout();
}

void TTooleditform::Layout() {
  // In designed pixels, at the resolution the window is laid out for (the rows change after it was scaled).
  auto px = [this](int designed) { return ScaleValue(designed); };
  const int kWidth = px(480), row = px(kRowHeight);
  CheckBox2->SetBounds(px(8), px(8), px(120), px(20));
  CheckBox1->SetBounds(px(140), px(8), px(120), px(20));
  Label1->SetBounds(px(8), px(36), px(200), px(16));
  // Example at scale 1 with 3 name rows: the grid is 3*24+4=76 high, so Label3 sits at
  // 54+76+8=138, Label2 at 186, Label4 at 232, and the seven command rows at 252 to 396. The
  // buttons then sit at 428 and the client height is 461.
  int gridHeight = NameRows() * row + px(4);
  StringGrid1->SetBounds(px(8), px(54), kWidth - px(16), gridHeight);
  int top = px(54) + gridHeight + px(8);
  Label3->SetBounds(px(8), top, px(200), px(16));
  Edit1->SetBounds(px(8), top + px(18), kWidth - px(16), px(21));
  top += px(48);
  Label2->SetBounds(px(8), top, px(200), px(16));
  for (size_t i = 0; i < SystemBoxes.size(); ++i)
    SystemBoxes[i]->SetBounds(px(8 + static_cast<int>(i) * 66), top + px(18), px(62), px(20));
  top += px(46);
  Label4->SetBounds(px(8), top, px(200), px(16));
  top += px(20);
  for (size_t i = 0; i < SystemEdits.size(); ++i, top += row) {
    SystemLabels[i]->SetBounds(px(8), top + px(3), px(130), px(16));
    SystemEdits[i]->SetBounds(px(140), top, kWidth - px(148), px(21));
  }
  top += px(8);
  BitBtn1->SetBounds(kWidth - px(168), top, px(75), px(25));
  BitBtn2->SetBounds(kWidth - px(83), top, px(75), px(25));
  SetClientSize(kWidth, top + px(33));
}

void TTooleditform::SetNameRows(const std::vector<std::pair<std::string, std::string>>& names) {
  // The old rows are deleted before the new ones are made, so the two vectors always hold exactly
  // one label and one edit per row.
  for (ui::Label* label : nameLabels_) delete label;
  for (ui::Edit* edit : nameEdits_) delete edit;
  nameLabels_.clear();
  nameEdits_.clear();
  auto px = [this](int designed) { return ScaleValue(designed); };
  int top = px(2);
  for (const auto& [language, caption] : names) {
    auto* label = new ui::Label(StringGrid1);
    label->SetCaption(language);
    label->SetBounds(px(4), top + px(3), px(150), px(16));
    auto* edit = new ui::Edit(StringGrid1);
    edit->SetText(caption);
    // This width uses the grid's width before Layout, which is why the widths are set again after
    // Layout.
    edit->SetBounds(px(158), top, StringGrid1->Width() - px(162), px(21));
    nameLabels_.push_back(label);
    nameEdits_.push_back(edit);
    top += px(kRowHeight);
  }
  // Layout resizes the grid to the new row count.
  Layout();
  for (ui::Edit* edit : nameEdits_) edit->SetWidth(StringGrid1->Width() - px(162));
}

void TTooleditform::LoadToolEntry(const sys::IniSource& file) {
  // entry and languages must already be set, as ShowToolEditor does.
  shared::ToolEntryEdit loaded = shared::LoadToolEntry(file, entry, languages);
  CheckBox2->SetChecked(loaded.separator);
  CheckBox1->SetChecked(loaded.enabled);
  SetNameRows(loaded.names);
  for (size_t i = 0; i < SystemBoxes.size(); ++i) {
    SystemBoxes[i]->SetChecked(loaded.systems[i]);
    SystemEdits[i]->SetText(loaded.systemPaths[i]);
  }
  Edit1->SetText(loaded.path);
}

shared::ToolEntryEdit TTooleditform::EditedEntry() const {
  shared::ToolEntryEdit edited;
  edited.separator = CheckBox2->Checked();
  edited.enabled = CheckBox1->Checked();
  for (size_t row = 0; row < nameLabels_.size(); ++row)
    edited.names.emplace_back(nameLabels_[row]->Caption(), nameEdits_[row]->Text());
  for (size_t i = 0; i < SystemBoxes.size(); ++i) {
    edited.systems[i] = SystemBoxes[i]->Checked();
    edited.systemPaths[i] = SystemEdits[i]->Text();
  }
  edited.path = Edit1->Text();
  return edited;
}

void TTooleditform::BitBtn1Click() {
  // Reset first, so a missing tools file or a failed write ends with 0 and Cancel.
  savedEntry = 0;
  if (sys::IniFile* tools = program.toolsFile.get()) {
    shared::ToolEntryEdit edited = EditedEntry();
    // Tag 1 overwrites entry and yields entry on success. Any other tag adds a new entry and takes
    // the number AddToolEntry returns, where 0 counts as failure.
    if (Tag() == 1)
      savedEntry = shared::SaveToolEntry(*tools, entry, edited) ? entry : 0;
    else
      savedEntry = shared::AddToolEntry(*tools, edited);
    // Message 81 is followed by the tools file's name.
    if (!savedEntry) ReportFailure(program, 81, "\r\n" + tools->FileName());
  }
  SetModalResult(savedEntry ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
  Close();
  // Runs after a failure too; LoadTools returns at once when there is no tools file.
  LoadTools(program);
}

int ShowToolEditor(TweakManager& program, int tag, int entry) {
  TTooleditform* editor = &*program.forms.Tooleditform;
  editor->SetTag(tag);
  editor->entry = entry;
  // These language names become the rows of the name grid.
  editor->languages = program.Language().List().names;
  editor->savedEntry = 0;
  ui::CurrentDialogs().ShowModal(*editor);
  // BitBtn1Click set this on Ok; it is still 0 after Cancel.
  return editor->savedEntry;
}

bool DeleteTool(TweakManager& program, int entry) {
  sys::IniFile* tools = program.toolsFile.get();
  if (!tools) return false;
  bool deleted = shared::DeleteToolEntry(*tools, entry);
  // The tools are reloaded whether or not the delete succeeded.
  LoadTools(program);
  return deleted;
}

}  // namespace tweakmanager
