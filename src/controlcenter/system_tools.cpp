// The system tools of systemtools.cfg: the list of the group "System tools" and the two menus.
#include <windows.h>

#include <exception>
#include <iterator>
#include <map>

#include "controlcenter/commands.h"
#include "controlcenter/mainform.h"
#include "controlcenter/program.h"
#include "shared/file_type_icon.h"
#include "shared/path_checks.h"
#include "shared/run_command_line.h"
#include "shared/tool_list_file.h"
#include "sys/text.h"
#include "ui/application.h"

namespace controlcenter {
namespace {

struct BuiltInIcon {
  const char* command;
  int image;
};

constexpr BuiltInIcon kBuiltInIcons[] = {
    {"control.exe", 0},   {"services.msc", 1},  {"compmgmt.msc", 2}, {"dfrg.msc", 3},      {"fsmgmt.msc", 4},
    {"ntmsmgr.msc", 5},   {"gpedit.msc", 5},    {"certmgr.msc", 6},  {"devmgmt.msc", 7},   {"rsop.msc", 8},
    {"lusrmgr.msc", 9},   {"diskmgmt.msc", 10}, {"secpol.msc", 11},  {"eventvwr.msc", 12}, {"chkdsk.exe", 13},
    {"msconfig.exe", 14}, {"ipconfig.exe", 15}};

// Both image lists back to their built-in pictures.
void ResetToolImages(TForm1& form) {
  form.SysUtilsImages->Truncate(static_cast<int>(std::size(kToolIcons)));
  form.SmallSysUtilsImages->Truncate(static_cast<int>(std::size(kToolIcons)));
}

// The file types' pictures of the rows without a built-in one: asked of the shell when the list is first
// shown (its first call sets the shell up, a good part of the start otherwise).
void ShowFileTypePictures(TForm1& form) {
  ControlCenter& p = Program();
  // By file: tools of one file share their picture.
  std::map<std::string, int> fileImages;
  for (const ControlCenter::PendingToolPicture& pending : p.pendingToolPictures) {
    auto known = fileImages.find(pending.file);
    if (known == fileImages.end()) {
      int image = shared::AddFileTypeIcon(*form.SysUtilsImages, pending.file, sys::IconSize::kLarge);
      shared::AddFileTypeIcon(*form.SmallSysUtilsImages, pending.file, sys::IconSize::kSmall);
      known = fileImages.emplace(pending.file, image).first;
    }
    form.bsSkinListView3->SetItemImage(pending.row, known->second);
  }
  p.pendingToolPictures.clear();
}

void AddTool(TForm1& form, const shared::ToolEntry& entry) {
  ControlCenter& p = Program();
  std::string name = entry.Name(p.languageName).value_or(entry.Value("Name_english"));
  std::string command = entry.Command(p.osCode);
  ui::MenuItem* items[2] = {};
  try {
    ui::MenuItem* parents[] = {form.Systemtools1, form.Systemtools2};
    for (int i = 0; i < 2; ++i) {
      ui::MenuItem* item = items[i] = new ui::MenuItem(parents[i], {}, name);
      item->SetHint(command);
      item->OnClick = [item] { RunTool(item->Hint()); };
    }
  } catch (const std::exception&) {
    // A tool that cannot be shown is left out; the others still come.
    for (ui::MenuItem* item : items)
      if (item) item->Free();
    return;
  }
  int image = BuiltInToolImage(command);
  p.toolRows.push_back({std::move(name), std::move(command), image});
}

}  // namespace

int BuiltInToolImage(std::string_view command) {
  std::string lower = sys::LowerCase(command);
  for (const BuiltInIcon& icon : kBuiltInIcons)
    if (lower == icon.command) return icon.image;
  return -1;
}

void LoadTools() {
  ui::HourglassCursor busy;
  ControlCenter& p = Program();
  TForm1& form = MainWindow();
  std::vector<shared::ToolEntry> entries = shared::ReadToolListFile(p.Folder() + "systemtools.cfg");
  form.Systemtools1->Clear();
  form.Systemtools2->Clear();
  p.toolRows.clear();
  for (const shared::ToolEntry& entry : entries) {
    if (entry.IsSeparator()) {
      new ui::MenuItem(form.Systemtools1, {}, "-");
      new ui::MenuItem(form.Systemtools2, {}, "-");
    } else if (entry.IsOfferedOn(p.osCode)) {
      AddTool(form, entry);
    }
  }
  if (form.bsSkinListView3) FillToolList(form);
}

void FillToolList(TForm1& form) {
  ControlCenter& p = Program();
  ui::ListView& list = *form.bsSkinListView3;
  list.Clear();
  // The file types' pictures go with the rows that showed them.
  ResetToolImages(form);
  p.pendingToolPictures.clear();
  list.BeginUpdate();
  for (const ControlCenter::ToolRow& tool : p.toolRows) {
    try {
      std::string file = tool.image < 0 ? shared::ExtractCommandFile(tool.command, p.systemFolders) : "";
      int row = list.AddItem(tool.name, {tool.command}, tool.image);
      if (tool.image < 0) p.pendingToolPictures.push_back({row, std::move(file)});
    } catch (const std::exception&) {
      // A row that cannot be shown is left out; the others still come.
    }
  }
  if (form.bsSkinGroupBox5->Visible()) ShowFileTypePictures(form);
  list.FitIconSpacingToCaptions();
  list.EndUpdate();
}

void ShowToolList(TForm1& form) {
  form.ShowGroup(form.ToolsGroup());
  if (!Program().pendingToolPictures.empty()) ShowFileTypePictures(form);
}

void RunTool(const std::string& command) {
  ui::HourglassCursor busy;
  shared::RunCommandLine(command);
}

}  // namespace controlcenter
