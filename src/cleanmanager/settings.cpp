/*
 * Reads and writes the clean manager's INI settings for the scheduler dialog, the disk page and
 * the registry page, and keeps the autostart registry value in step with the scheduler options.
 * Loaders fill controls with the file's values or defaults; savers gather key/value lists and
 * write each section in one call, erasing list sections first so rows removed since the last save
 * leave no keys behind. A list keeps its user rows, those without the built-in mark, as
 * text=description, and every row's check under its row number, so checks rely on user rows being
 * loaded before them in the saved order.
 */
#include "cleanmanager/settings.h"

#include "cleanmanager/disk_page.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_exclusions.h"
#include "shared/window_placement.h"
#include "sys/text.h"
#include "sys/win32_error.h"
#include "ui/dialogs.h"

namespace cleanmanager {
namespace {

constexpr const char* kMain = "main";
constexpr const char* kScheduler = "scheduler";
constexpr const char* kPreference = "Preference";

// Rows from the first on are the user's when they carry no built-in mark.
bool IsUserRow(const ui::ListView& list, int row) { return list.ItemData(row) != kBuiltInRowMark; }

// A fresh IniFile on the program's settings path; the scheduler and registry loaders use the
// shared Program().settingsIni instead.
sys::IniFile OpenSettings() { return sys::IniFile(Program().SettingsPath()); }

using IniValues = std::vector<std::pair<std::string, std::string>>;

// INI booleans are written as "1" and "0".
const char* BoolText(bool value) { return value ? "1" : "0"; }

struct SchedulerBoxes {
  ui::CheckBox* box;
  const char* key;
};

std::array<SchedulerBoxes, 6> SchedulerKeys(TSettForm& form) {
  return {{{form.CheckBox1, "Autorun"},
           {form.CheckBox2, "Autosearch"},
           {form.CheckBox3, "Autohide"},
           {form.CheckBox4, "Autoclean"},
           {form.CheckBox5, "Autoclose"},
           {form.CheckBox6, "showcanceldialog"}}};
}

SchedulerOptions CurrentSchedulerOptions(TSettForm& form) {
  SchedulerOptions o;
  o.autorun = form.CheckBox1->Checked();
  o.autosearch = form.CheckBox2->Checked();
  o.autohide = form.CheckBox3->Checked();
  o.autoclean = form.CheckBox4->Checked();
  o.autoclose = form.CheckBox5->Checked();
  o.showCancelDialog = form.CheckBox6->Checked();
  // minInterface is the only option not held by the dialog; it comes from the main window's menu
  // item.
  o.minInterface = Forms().Form1->Minimalinterface1->Checked();
  return o;
}

// The value is written with the command line when autorun is on and deleted when off; a key that
// cannot be opened throws a Win32Error named after the key.
void WriteAutostartEntry(const SchedulerOptions& options) {
  CleanManager& p = Program();
  sys::Registry& registry = *p.sharedRegistry;
  registry.SetRoot(p.autostart.root);
  if (!registry.OpenKey(p.autostart.key, true))
    throw sys::Win32Error(p.autostart.key, static_cast<DWORD>(registry.LastError()));
  if (options.autorun)
    registry.WriteString(p.autostart.value, AutostartCommand(p.executablePath, options));
  else
    registry.DeleteValue(p.autostart.value);
  registry.CloseKey();
}

// Whether the 8-bit file keeps the text as it is.
bool KeepsInFile(std::string_view text) { return sys::AnsiToUtf8(sys::Utf8ToAnsi(text)) == text; }

// Why a text would not read back as the same key (its message); nullopt when it would.
std::optional<int> KeyProblem(std::string_view text) {
  // Message numbers by cause: 114 for an empty text; 115 for an '=', a leading '[' or ';', or
  // blanks at either end, which an INI reader would split, take as a section or comment, or trim
  // (so " tmp" gives 115); 116 for text the 8-bit file cannot hold.
  if (text.empty()) return 114;
  if (text.find('=') != std::string_view::npos || text.front() == '[' || text.front() == ';' ||
      sys::Trim(text) != text)
    return 115;
  if (!KeepsInFile(text)) return 116;
  return std::nullopt;
}

// The three masks that are off until the user turns them on.
bool MaskCheckedByDefault(const ui::ListView& list, int row) {
  std::string text = list.ItemText(row);
  // Used as the check fallback for file masks that have no stored check: every mask is checked
  // except these three texts.
  return text != "*.log" && text != "*log.txt" && text != "*.1st";
}

}  // namespace

std::string AutostartCommand(std::string_view executable, const SchedulerOptions& o) {
  // Quoted: a path with blanks must not name another program at its first blank.
  std::string command(1, '"');
  command.append(executable);
  command += '"';
  // Switches nest: -hide and -fc only follow -ff, and -close only follows -fc; minInterface,
  // autosearch and autohide with autoclean off give "\"path\" -min -ff -hide".
  if (o.minInterface) command += " -min";
  if (o.autosearch) {
    command += " -ff";
    if (o.autohide) command += " -hide";
    if (o.autoclean) {
      command += " -fc";
      if (o.autoclose) command += " -close";
    }
  }
  return command;
}

std::optional<int> UserRowKeyProblem(std::string_view text, std::string_view description, const ui::ListView& list,
                                     int ignoreRow) {
  // The description only has to survive the 8-bit file; the text must also differ, by SameText,
  // from every other row, and ignoreRow lets an edited row keep its own text.
  if (std::optional<int> problem = KeyProblem(text)) return problem;
  if (!KeepsInFile(description)) return 116;
  for (int row = 0, count = list.Count(); row < count; ++row)
    if (row != ignoreRow && sys::SameText(list.ItemText(row), text)) return 117;
  return std::nullopt;
}

void LoadUserRows(const sys::IniFile& ini, std::string_view section, ui::ListView& list) {
  // Each key becomes a row appended after those already in the list, with its value as the second
  // column; UpdateScope holds repainting until all are added.
  ui::UpdateScope update(list);
  for (const auto& [key, value] : ini.ReadSectionValues(section)) list.AddItem(key, {value});
}

namespace {

// The user rows the file can keep, in list order; of two equal texts only the first.
IniValues UserRowValues(const ui::ListView& list) {
  IniValues values;
  for (int row = 0, count = list.Count(); row < count; ++row) {
    if (!IsUserRow(list, row)) continue;
    std::string text = list.ItemText(row), description = list.ItemText(row, 1);
    // Only the rows before this one count as duplicates: the first of two equal texts is kept.
    bool storable = !KeyProblem(text);
    for (int earlier = 0; storable && earlier < row; ++earlier)
      storable = !(IsUserRow(list, earlier) && sys::SameText(list.ItemText(earlier), text));
    // Rows that fail KeyProblem or repeat an earlier user row's text are dropped silently, so they
    // are gone at the next load.
    if (storable) values.emplace_back(std::move(text), std::move(description));
  }
  return values;
}

// Each row's check, by its number.
IniValues CheckValues(const ui::ListView& list) {
  IniValues values;
  // Keyed by position, not text: a check is restored to whatever row has that number at load time.
  for (int row = 0, count = list.Count(); row < count; ++row)
    values.emplace_back(std::to_string(row), BoolText(list.Checked(row)));
  return values;
}

}  // namespace

void SaveUserRows(sys::IniFile& ini, std::string_view section, const ui::ListView& list) {
  // Erased first so user rows deleted from the list do not survive in the file.
  ini.EraseSection(section);
  ini.WriteStrings(section, UserRowValues(list));
}

void LoadChecks(const sys::IniFile& ini, std::string_view section, ui::ListView& list,
                const std::function<bool(int row)>& fallback) {
  ui::UpdateScope update(list);
  // Rows with no stored key take fallback(row); a stored value wins over it.
  for (int row = 0, count = list.Count(); row < count; ++row)
    list.SetChecked(row, ini.ReadBool(section, std::to_string(row), fallback(row)));
}

void SaveChecks(sys::IniFile& ini, std::string_view section, const ui::ListView& list) {
  ini.EraseSection(section);
  ini.WriteStrings(section, CheckValues(list));
}

void LoadSchedulerSettings() {
  CleanManager& p = Program();
  sys::IniFile& ini = *p.settingsIni;
  TSettForm& sett = *p.forms.SettForm;
  TForm1& main = *p.forms.Form1;
  // Every scheduler box and MinInterface default to off when absent.
  for (const SchedulerBoxes& b : SchedulerKeys(sett)) b.box->SetChecked(ini.ReadBool(kScheduler, b.key, false));
  main.Minimalinterface1->SetChecked(ini.ReadBool(kScheduler, "MinInterface", false));

  // A stored place off the desktop or too small to use gives the default one.
  shared::ReadWindowPlacement(ini, kPreference, main,
                              {.unusable = shared::PlacementRules::Unusable::kDefault, .minimumSize = 100});
  // Not shown yet: the window starts in the state set last.
  if (sett.CheckBox3->Checked() && sett.CheckBox2->Checked() && !sett.CheckBox6->Checked())
    main.SetWindowState(ui::WindowState::Minimized);
  // Sets the dependent boxes' enabled state from the autosearch box just loaded.
  sett.CheckBox2Click();
}

void SaveSchedulerSettings(TSettForm& sett) {
  CleanManager& p = Program();
  // Without the main window (a program torn down before it was made) there is nothing to keep.
  if (!p.forms.Form1.IfCreated()) return;
  sys::IniFile ini = OpenSettings();
  TForm1& main = *p.forms.Form1;
  // Each section in one rewrite of the file.
  shared::WriteWindowPlacement(ini, kPreference, shared::CurrentPlacement(main));
  IniValues scheduler;
  for (const SchedulerBoxes& b : SchedulerKeys(sett)) scheduler.emplace_back(b.key, BoolText(b.box->Checked()));
  SchedulerOptions options = CurrentSchedulerOptions(sett);
  scheduler.emplace_back("MinInterface", BoolText(options.minInterface));
  ini.WriteStrings(kScheduler, scheduler);
  // The file is already written when the registry is touched; a failure there is only shown in an
  // error box, not passed on.
  try {
    WriteAutostartEntry(options);
  } catch (const sys::Win32Error& error) {
    ui::CurrentDialogs().MessageDialog(error.what(), kApplicationTitle, MB_OK | MB_ICONERROR);
  }
}

void LoadDiskSettings() {
  TForm1& f = *Forms().Form1;
  // The drive list is filled before the options, and only when the disk page exists.
  if (f.DiskPage) f.DiskPage->FillDriveList();
  sys::IniFile ini = OpenSettings();
  f.CheckBox8->SetChecked(ini.ReadBool(kMain, "ScanDisk_mask", true));
  f.CheckBox6->SetChecked(ini.ReadBool(kMain, "Scan_lnk", true));
  f.CheckBox9->SetChecked(ini.ReadBool(kMain, "ScanOnlyUserFolders", true));
  f.CheckBox7->SetChecked(ini.ReadBool(kMain, "Scan_zero", false));
  LoadUserRows(ini, "user_filemasks", *f.ListView7);
  // User rows are loaded before checks so that the check numbers reach them too.
  LoadChecks(ini, "filemasks", *f.ListView7, [&](int row) { return MaskCheckedByDefault(*f.ListView7, row); });
  f.CheckBox15->SetChecked(ini.ReadBool(kMain, "Skip_readonly", false));
  auto checked = [](int) { return true; };
  LoadUserRows(ini, "user_exceptions_folders", *f.ListView5);
  LoadChecks(ini, "exceptions_folders", *f.ListView5, checked);
  LoadUserRows(ini, "user_exceptions_files", *f.ListView6);
  LoadChecks(ini, "exceptions_files", *f.ListView6, checked);
  int64_t deleteType = ini.ReadInteger(kMain, "DeleteType", 1);
  // Default 1 picks RadioButton2; any stored number other than 0 or 1 picks RadioButton3, the only
  // choice that enables the path box.
  ui::RadioButton* chosen = deleteType == 0 ? f.RadioButton1 : deleteType == 1 ? f.RadioButton2 : f.RadioButton3;
  chosen->SetChecked(true);
  f.Edit5->SetEnabled(chosen == f.RadioButton3);
  f.Edit5->SetText(ini.ReadString(kMain, "delete_path", ""));
  f.CheckBox10->SetChecked(ini.ReadBool(kMain, "Delete_Confirm_files", true));
  if (f.DiskPage) {
    // Run last so the disk page's dependent controls match the loaded boxes.
    f.DiskPage->CheckBox6Click();
    f.DiskPage->CheckBox8Click();
  }
}

// The options first, then the lists' sections written anew, in their order; each section in one rewrite
// of the file (a profile call rewrites the whole file).
void SaveDiskSettings(TForm1& f) {
  sys::IniFile ini = OpenSettings();
  IniValues options = {{"ScanDisk_mask", BoolText(f.CheckBox8->Checked())},
                       {"Scan_lnk", BoolText(f.CheckBox6->Checked())},
                       {"ScanOnlyUserFolders", BoolText(f.CheckBox9->Checked())},
                       {"Scan_zero", BoolText(f.CheckBox7->Checked())},
                       {"Skip_readonly", BoolText(f.CheckBox15->Checked())}};
  if (f.RadioButton1->Checked())
    options.emplace_back("DeleteType", "0");
  else if (f.RadioButton2->Checked())
    options.emplace_back("DeleteType", "1");
  else if (f.RadioButton3->Checked())
    options.emplace_back("DeleteType", "2");
  options.emplace_back("delete_path", f.Edit5->Text());
  options.emplace_back("Delete_Confirm_files", BoolText(f.CheckBox10->Checked()));
  ini.WriteStrings(kMain, options);
  const std::pair<const char*, IniValues> lists[] = {{"user_filemasks", UserRowValues(*f.ListView7)},
                                                     {"filemasks", CheckValues(*f.ListView7)},
                                                     {"user_exceptions_folders", UserRowValues(*f.ListView5)},
                                                     {"user_exceptions_files", UserRowValues(*f.ListView6)},
                                                     {"exceptions_folders", CheckValues(*f.ListView5)},
                                                     {"exceptions_files", CheckValues(*f.ListView6)}};
  std::vector<std::string> names;
  // The names to erase come from the same table as the writes, so each section is erased exactly
  // once and then rewritten.
  for (const auto& [name, values] : lists) names.emplace_back(name);
  ini.EraseSections(names);
  for (const auto& [name, values] : lists) ini.WriteStrings(name, values);
}

void LoadRegistrySettings() {
  TForm1& f = *Forms().Form1;
  sys::IniFile& ini = *Program().settingsIni;
  // ListView4 gets no user rows here, so checks map straight onto its built-in rows; all default
  // to checked except row 8.
  LoadChecks(ini, "regmasks", *f.ListView4, [](int row) { return row != 8; });
  LoadUserRows(ini, "reg_user_exceptions", *f.ListView9);
  // Sorted on screen: kept by their texts.
  LoadRegistryExclusionChecks(ini, *f.ListView9);
  // Stored crosswise to their names, as ever.
  f.CheckBox2->SetChecked(ini.ReadBool(kMain, "RegConfirm", true));
  f.CheckBox1->SetChecked(ini.ReadBool(kMain, "RegBackUp", true));
}

void SaveRegistrySettings(TForm1& f) {
  sys::IniFile ini = OpenSettings();
  // All three list sections are erased in one call before being rewritten; the two boxes go to the
  // main section under the same crossed names the loader reads.
  ini.EraseSections({"regmasks", "reg_user_exceptions", kRegistryExclusionChecks});
  ini.WriteStrings("regmasks", CheckValues(*f.ListView4));
  ini.WriteStrings("reg_user_exceptions", UserRowValues(*f.ListView9));
  ini.WriteStrings(kRegistryExclusionChecks, RegistryExclusionCheckValues(*f.ListView9));
  ini.WriteStrings(kMain,
                   {{"RegConfirm", BoolText(f.CheckBox2->Checked())}, {"RegBackUp", BoolText(f.CheckBox1->Checked())}});
}

}  // namespace cleanmanager
