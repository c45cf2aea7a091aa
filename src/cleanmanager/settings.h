// The settings store: vistomel.ini ([main], [scheduler], [Preference], the check sections of the
// option lists and the sections of the user's rows) and the AutostartEntry under the Run key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sys/ini.h"
#include "ui/listview.h"

namespace cleanmanager {

class TForm1;
class TSettForm;

// Item data of the rows designed into an option list; the user's rows carry none.
inline constexpr intptr_t kBuiltInRowMark = 1;

// The [scheduler] options.
struct SchedulerOptions {
  bool autorun = false, autosearch = false, autohide = false, autoclean = false, autoclose = false;
  bool showCancelDialog = false, minInterface = false;
};

// The Run value's data: the quoted path of the executable and the start switches.
std::string AutostartCommand(std::string_view executable, const SchedulerOptions& options);

// Why a text cannot be stored as a user row's key in the settings file (it would read back as
// another text or not at all): the number of the message that says it; nullopt when it can.
// ignoreRow: the row being rewritten.
std::optional<int> UserRowKeyProblem(std::string_view text, std::string_view description, const ui::ListView& list,
                                     int ignoreRow = -1);

// The user's rows of a section appended to the list, in file order: key = text, value = description.
void LoadUserRows(const sys::IniFile& ini, std::string_view section, ui::ListView& list);
// Erases the section and writes every row that is not built in; a row whose text cannot be a key is
// left out.
void SaveUserRows(sys::IniFile& ini, std::string_view section, const ui::ListView& list);
// Each row's check by its index ("0", "1", ...); absent keys take the row's default.
void LoadChecks(const sys::IniFile& ini, std::string_view section, ui::ListView& list,
                const std::function<bool(int row)>& fallback);
// Erases the section and writes each row's check by its index.
void SaveChecks(sys::IniFile& ini, std::string_view section, const ui::ListView& list);

// The groups of the store, at the times the program reads and writes them.
void LoadSchedulerSettings();
// From the dialog given (it may be on its way out, no longer the program's).
void SaveSchedulerSettings(TSettForm& sett);
void LoadDiskSettings();
// From the main window given (on its way out at the end of the run).
void SaveDiskSettings(TForm1& form);
void LoadRegistrySettings();
void SaveRegistrySettings(TForm1& form);

}  // namespace cleanmanager
