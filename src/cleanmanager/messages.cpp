/*
 * Holds the default English texts of the numbered messages. Numbers 0 to 101 are positions in a
 * fixed 102-entry array. Later numbers are explicit number and text pairs, so they need not follow
 * one another. DefaultMessages and AddedMessages return both tables as spans, and the message
 * lookup used elsewhere, such as Message(113) when a list cannot be saved, reads from them.
 */
#include "cleanmanager/messages.h"

#include <array>

namespace cleanmanager {
namespace {

// The position is the message number; the decade comments mark every tenth entry. For example,
// entry 35 is the question about quitting during a registry scan. std::array rejects more than 102
// initializers at compile time.
constexpr std::array<std::string_view, 102> kDefaultMessages = {
    // 0
    "Push button \"Start search\"",
    "Stop",
    "Pause",
    "Continue...",
    "Add",
    "Edit",
    "Delete",
    "Default",
    "Temp Folder",
    "Temp Folder in Windows folder",
    // 10
    "Temporary Internet files",
    "Internet Explorer History",
    "Prefetch folder",
    "Downloaded Program Files",
    "Offline Web Pages",
    "Checking size of:",
    "Recycled (drive ",
    "System Restore Folder (drive ",
    "Ok",
    "Cancel",
    // 20
    "Please wait search...",
    "Start search",
    "Search aborted!",
    "Count amount keys...",
    "Searching",
    "Search completed",
    "Time",
    "min",
    "sec",
    "Do You really want to delete record from registry?",
    // 30
    "Do You really want to delete the chosenned elements?",
    "Do You really want to clear",
    "File of the zero length",
    "Mb",
    "Link on nonexistent file",
    "The Process of the registry scan not ended! Do You really want to stop the scan and quit?",
    "The Process of the drives scan not ended! Do You really want to stop the scan and quit?",
    "Do You really want to remove the chosenned files?",
    "Removing the files",
    "Select mask from list!",
    // 40
    "Link to",
    "Error type",
    "File",
    "Size",
    "bytes",
    "Choose folder",
    "Define the mask...",
    "Command is specified for unistall application not defined",
    "Specified path is not found",
    "Delete key",
    // 50
    "Don't define application path",
    "Command is not specified",
    "SubKey Command is not specified",
    "Key is empty",
    "SubKey is not specified",
    "Specified subkey is not found",
    "Icon path is not specified",
    "Specified icon file is not found",
    "Specified TypeLib key is not found",
    "Specified CLSID key is not found",
    // 60
    "Specified help path is not found",
    "Key not found",
    "Parametr refer to to missing key",
    "Icon path is not specified",
    "Icon file not found",
    "Source file is not found",
    "Command key is not found",
    "Shell key is empty",
    "Remove value",
    "Specified help file is not found",
    // 70
    "Specified file is not found",
    "Was not checked",
    "Specified file or folder is not found",
    "Removing registry keys...",
    "Do You really want to fix checked keys?",
    "Description",
    "Path",
    "Clearing the temporary folders...",
    "Clearing",
    "Cleaning is finished! released",
    // 80
    "Select item from list!",
    "Value",
    "Data",
    "Error",
    "Decision",
    "Now is running registry scan! Stop this process for continue!",
    "Now is running drives scan! Stop this process for continue!",
    "Searching errors in registry...",
    "Scanning drives...",
    "Scanning temporary folders...",
    // 90
    "Do you really want to clear all?",
    "Fixing registry errors...",
    "Removing junk files...",
    "Clearing temporary folders...",
    "Clearing succesfully completed!",
    "Errors count",
    "Do you really want to fix all errors in registry?",
    "Do you really want to remove all wrong elements of list?",
    "Searching registry...",
    "Scanning drives...",
    // 100
    "Clean Manager",
    "Dllcache Folder",
};

// Each entry carries its own number, so numbers can be skipped. The text of 104 is the same filter
// string as kSaveListFilter.
constexpr shared::AddedMessage kAddedMessages[] = {
    {102, "Could NOT delete "},                             // a history list entry that stays
    {103, "Logic drive"},                                   // the type of a drive in the drive list
    {104, "*.txt (Text files)|*.txt|*.* (All files)|*.*"},  // saving a result list
    {105, "These folders are not cleared:"},                // the temporary folders that are refused
    {106, "it is not a full path"},
    {107, "it is the root of a drive"},
    {108, "it is the Windows folder"},
    {109, "it is the system folder"},
    {110, "it holds the user profiles"},
    {111, "it is the user's profile folder"},
    {112, "it is a link to another folder"},
    {113, "The list could not be saved to "},
    // Why an entry dialog refuses a user's row
    {114, "The text is empty."},
    {115, "The text must not contain \"=\", begin with \"[\" or \";\" or begin or end with a blank."},
    {116, "The text or its description holds characters that the settings file cannot keep."},
    {117, "The list already has this text."},
    // The Run key whose value cannot be written, before the system's reason
    {118, "The autostart entry could not be written to "},
    // Why a found file stays (past the designed table)
    {121, "Not removed"},
    {122, "the file is no longer there"},
    {123, "Windows cannot open a file of this name"},
    {124, "it is a folder now, not the file that was found"},
    {125, "it is a link, or lies behind one: what it leads to is left alone"},
    {126, "its size or date changed since the search"},
    {127, "the file is in use or not accessible"},
    {128, "the recycle bin cannot take this name or path length"},
    {129, "there is no recycle bin"},
    {130, "the folder to move to is missing"},
    {131, "removing it failed"},
    {132, "it is not the file that was found: another one has its place"},
    {133, "another file of its name went to the recycle bin in its place; this one stays"},
    {134, "it lies in the folder to move to"},
};

}  // namespace

// Both spans view constexpr arrays at namespace scope, which have static storage, so the views
// stay valid for the whole run.
std::span<const std::string_view> DefaultMessages() { return kDefaultMessages; }
std::span<const shared::AddedMessage> AddedMessages() { return kAddedMessages; }

}  // namespace cleanmanager
