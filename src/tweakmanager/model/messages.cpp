/*
 * Holds the built-in message texts and builds, once, the message table used until a language's own
 * table is given. kDefaultMessages gives texts whose number is their position, 0 to 66.
 * kAddedMessages pairs further texts with explicit numbers from 71 upward, leaving 67 to 70 and 90
 * to 120 unassigned. BuiltInMessages hands both spans to MessageTable::Fill and keeps the filled
 * table in a function-local static, so every call after the first returns the same object.
 */
#include "tweakmanager/model/messages.h"

#include <array>

#include "sys/ini.h"

namespace tweakmanager {
namespace {

// The position is the message number, and the group comments 0, 10, 20 and so on mark it.
// Inserting or removing an entry shifts every later number and changes what callers get from
// messages[n]. If the list has fewer entries than 67, the remaining elements are empty views.
constexpr std::array<std::string_view, 67> kDefaultMessages = {
    // 0
    "Unknown OS",
    "Supported systems",
    "Plugin flags",
    "Restrictions",
    "Description",
    "No information",
    "NoName",
    "Delete from Favorites",
    "Add to Favorites",
    "Attention!",
    // 10
    "Do you really certain that want to delete the plugin file?",
    "This plugin is't supported in current operating system. You really certain that want its load?",
    "Error: Unknown plugin type!",
    "Choose folder",
    "All Themes",
    "Enter theme name",
    "Do you really want to restore condition of the system which was before first start the program on your computer?",
    "Do you really want to clear undo history?",
    "Do you really want to delete this element?",
    "Do you really want ",
    // 20
    "Current theme:",
    "Enter password",
    "Password incorrect! Do you replay?",
    "Password not right!",
    "Enter old password",
    "to remove this element from the tree -",
    "The system state successfully recorded!. Now you will be able to restore the system state, which was before the "
    "first start Tweak Manager on your computer, by activate the action \"Restore system before first run\"",
    "Restored succesfully!!! You will must restart the computer for changes applies. Do you wish restart it now?",
    "Sorry! File don't find!",
    "This path is already exists!",
    // 30
    "Find",
    "This plugin is danger!!!. You really certain that want its load?",
    "Searching...",
    "This plugin there is't in current theme! Do you wan't to show all themes and go to this plugin?",
    "Choose your system!",
    "Choose system that do you whan't to use.",
    "Plugin file: ",
    "Plugin version: ",
    "Date: ",
    "Author: ",
    // 40
    "Contact: ",
    "Placement: ",
    "Tree path:",
    "Connection from server failed!!!",
    "Connecting to server. Please wait...",
    "Info get sucsessful!!! Select plugins for update and click \"Update selected\"",
    "Downloading",
    "Bytes",
    "Downloading canceled!",
    "Update Complete!!!",
    // 50
    "Update canceled!!!",
    "New version checked!!! Do you wan't download and install it?",
    "Do you want to making system BackUp?",
    "Support languages:",
    "Themes in:",
    "Parametr description",
    "Parametr",
    "Recommended value:",
    "Initialization...",
    "Cheking system...",
    // 60
    "Reading tools...",
    "Reading favorities...",
    "Reading options...",
    "Reading plugins...",
    "Saving backups...",
    "Time of the loading -",
    "msec",
};

// Each entry carries its own number, so the order here does not decide the index. Some numbers are
// used directly by other code: the password code throws with the texts of 129, 130 and 131 when
// the system's crypto calls fail.
constexpr shared::AddedMessage kAddedMessages[] = {
    {71, "The plug-in library could not be loaded:"},
    {72, "The plug-in library has no StartPlagin entry:"},
    {73, "The plug-ins could not be saved:"},
    {74, "The settings could not be saved:"},
    {75, "The plug-in names no INI file to write to:"},
    {76, "The picture could not be backed up, so it was left as it is:"},
    {77, "The picture could not be changed:"},
    {78, "System Restore could not be started:"},
    {79, "The themes could not be written to the language file:"},
    {80, "The themes could not be written to the plug-in:"},
    {81, "The tool could not be saved to the tools list:"},
    {82, "The system state could not be recorded:"},
    {83, "The registry editor could not be started, so the system was not restored."},
    {84, "The snapshot is kept:"},
    {85, "Tweak Manager export"},    // the proposed name of a saved tree
    {86, "Bitmaps (*.bmp)|*.bmp|"},  // a picture object's new picture
    {87, "The undo record could not be written, so the change was not applied:"},
    {88, "With record mode off it is applied without an undo record."},
    {89, "The undo record could not be written, so this change cannot be undone:"},
    // Past the table of the designed numbers.
    {121, "This undo record names a file outside the undo folder and was dropped:"},
    {122, "The registry editor could not be started, so the change was not undone."},
    {123, "The INI file could not be restored, so the change was not undone."},
    {124, "The undo record and its file are kept:"},
    {125, "Can't write the registry value"},
    {126, "The combo box has no item selected:"},
    {127, "The selected item of the combo box has no value in its ValCase list (item, values):"},
    {128, "The value the combo box stores is not an integer:"},
    {129, "The system's SHA-256 could not be opened."},
    {130, "The password could not be hashed by the system's crypto library."},
    {131, "The system could not give random bytes for the password."},
    // The plug-in editor and the icon chooser, whose built-in texts are Russian.
    {132, "Не удаётся создать файл плагина:"},
    {133, "В файле нет раздела [main]: это не плагин."},
    {134, "Дата записана не в виде дд.мм.гггг; показана сегодняшняя дата:"},
    {135, "Не удаётся записать файл плагина (он только для чтения или диск полон):"},
    {136, "В файле нет иконок:"},
    {137, "Не удаётся сохранить иконку:"},
};

}  // namespace

// Both spans view constexpr arrays of static storage, so they stay valid for the whole run and may
// be kept by the caller.
std::span<const std::string_view> DefaultMessages() { return kDefaultMessages; }
std::span<const shared::AddedMessage> AddedMessages() { return kAddedMessages; }

// The static is initialized on the first call, and the language makes that initialization
// thread-safe, so concurrent first callers share one table. IniContext::messages and the default
// arguments of HashPassword and PasswordMatches point here.
const shared::MessageTable& BuiltInMessages() {
  // The table is filled inside the lambda so that the static can be const from its first use.
  static const shared::MessageTable table = [] {
    shared::MessageTable texts;
    texts.Fill(sys::IniReader(), DefaultMessages(), AddedMessages());
    return texts;
  }();
  return table;
}

}  // namespace tweakmanager
