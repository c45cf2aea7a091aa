/*
 * Finds, lists, deletes, enables and disables autorun entries in registry Run keys, the two
 * Startup folders and the Load and Run keys of win.ini's [Windows] section. Each place is a
 * number: the sixteen registry places come in blocks of eight (all users, then current user) whose
 * upper half is the disabled keys, each win.ini key pairs with an odd disabled one, and
 * SiblingPlace maps a place to its partner. LoadAutorunRows builds rows whose sub-items end in the
 * place number; delete and toggle first check that the entry still holds what the row shows, else
 * answer kGone. Startup entries are disabled by the hidden attribute, and disabled win.ini
 * commands keep their slot among the enabled ones in a companion Positions key. All calls share
 * context's registry object, whose open key carries over from one call to the next.
 */
#include "autorunmanager/autorun_places.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "autorunmanager/autorun_places_detail.h"
#include "shared/path_checks.h"
#include "sys/exact_file.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/text.h"
#include "sys/win32_error.h"

namespace autorun {

using detail::kLinkedEntryMessage;
using detail::kWinIniSection;
using detail::RegistryRoot;
using detail::SiblingPlace;
using detail::StartupFolder;

namespace {

// Indexed by place modulo four, for both key paths and placement texts.
constexpr std::string_view kKeyNames[] = {"Run", "RunServices", "RunOnce", "RunServicesOnce"};
const std::string kEmpty;

std::string RunningMark(const AutorunContext& context, std::string_view command,
                        const std::vector<std::string>& processes) {
  // The mark is message 5 when the command is among the running processes, else empty.
  return IsCommandRunning(command, context.folders, processes) ? context.messages[5] : std::string();
}

// The row's place after a move to its sibling.
void MoveRowToSibling(AutorunRow& row) {
  // Needs the loaders' layout: placement at 2, win.ini key word at 3, registry key path at 4,
  // place number last; ToggleAutorunEntry checks the sizes before either caller gets here. The
  // picture flips between 0 (enabled) and 1 (disabled).
  AutorunPlace n = SiblingPlace(row.Place());
  row.stateImage = row.stateImage != 0 ? 0 : 1;
  row.subItems[2] = PlacementText(n);
  if (IsRegistryPlace(n)) row.subItems[4] = RegistryKeyPath(n);
  if (IsWinIniPlace(n)) row.subItems[3] = WinIniKeyWord(n);
  row.subItems.back() = std::to_string(n);
}

// A value name not yet used in the open key: name, then "name (2)", "name (3)", ...
std::string FreeValueName(sys::Registry& registry, std::string_view name) {
  std::string candidate(name);
  // Probes the key currently open in registry; with Foo and Foo (2) taken it returns Foo (3).
  for (int i = 2; registry.ValueExists(candidate); ++i) candidate = std::string(name) + " (" + std::to_string(i) + ")";
  return candidate;
}

EntryResult Failed(std::string message) { return {EntryOutcome::kFailed, std::move(message)}; }
EntryResult Gone() { return {EntryOutcome::kGone, {}}; }
EntryResult WinIniFailed(const AutorunContext& context) {
  // Reads the last error at once, so it must follow the refused profile call directly.
  return Failed(context.winIni.FileName() + ": " + sys::ErrorText(GetLastError()));
}

// The win.ini key's commands and where the row's command is among them (its first occurrence); nullopt
// when the key no longer holds it.
std::optional<std::pair<std::vector<std::string>, size_t>> CurrentWinIniCommand(const AutorunContext& context,
                                                                                const AutorunRow& row) {
  std::vector<std::string> commands =
      WinIniCommands(context.winIni.ReadString(kWinIniSection, WinIniKeyWord(row.Place()), ""));
  // Only the first equal command counts, so with duplicates in the key the first one is changed.
  size_t at = std::find(commands.begin(), commands.end(), row.Command()) - commands.begin();
  if (at == commands.size()) return std::nullopt;
  return std::pair(std::move(commands), at);
}

[[nodiscard]] bool WriteWinIniKey(const AutorunContext& context, std::string_view key,
                                  const std::vector<std::string>& commands) {
  return context.winIni.WriteString(kWinIniSection, key, WinIniValue(commands));
}

// For example, the disabled Load key's positions are kept under Load-Positions.
std::string WinIniPositionsKey(AutorunPlace n) { return WinIniKeyWord(n) + "Positions"; }

// A disabled key that loses its last command: gone again when this program made it, else kept empty.
[[nodiscard]] bool WriteDisabledKey(const AutorunContext& context, AutorunPlace n,
                                    const std::vector<std::string>& commands, detail::WinIniPositions& positions) {
  // Clearing keyMade here keeps WriteWinIniPositions from storing the + mark for a key that no
  // longer exists.
  if (!commands.empty() || !positions.keyMade) return WriteWinIniKey(context, WinIniKeyWord(n), commands);
  positions.keyMade = false;
  return detail::RemoveWinIniKey(context, WinIniKeyWord(n));
}

// The enabled key's commands with the disabled ones that have a place among them in it, each with the
// index of its place (-1 for an enabled one).
std::vector<std::pair<std::string, int>> FullOrder(const std::vector<std::string>& enabled,
                                                   const detail::WinIniPositions& positions) {
  std::vector<std::pair<std::string, int>> full;
  for (const std::string& command : enabled) full.emplace_back(command, -1);
  // Places are sorted by index, so inserting them in order rebuilds the full list; an index past
  // the end is clamped. Example: enabled A,B with place (1,X) gives A,X,B; places (0,X),(5,Y) give
  // X,A,B,Y.
  for (size_t i = 0; i < positions.places.size(); ++i) {
    size_t at = std::min(positions.places[i].first, full.size());
    full.insert(full.begin() + static_cast<ptrdiff_t>(at), {positions.places[i].second, static_cast<int>(i)});
  }
  return full;
}

// Where the at-th enabled command stands in the full order.
size_t FullSlot(const std::vector<std::pair<std::string, int>>& full, size_t at) {
  size_t slot = 0;
  // Counts only enabled entries (index -1): with full order A,X,B and at 1 the slot is 2. An at
  // past the last enabled command gives full.size().
  for (size_t seen = 0; slot < full.size(); ++slot)
    if (full[slot].second < 0 && seen++ == at) break;
  return slot;
}

// A place in the full order given up: the places after it move one up.
void CloseUp(detail::WinIniPositions& positions, size_t slot) {
  // Only places after the slot move; one at the slot itself stays.
  for (auto& [index, command] : positions.places)
    if (index > slot) --index;
}

void RemovePlace(detail::WinIniPositions& positions, size_t i) {
  size_t slot = positions.places[i].first;
  positions.places.erase(positions.places.begin() + static_cast<ptrdiff_t>(i));
  CloseUp(positions, slot);
}

size_t FindPlace(const detail::WinIniPositions& positions, std::string_view command) {
  size_t i = 0;
  while (i < positions.places.size() && positions.places[i].second != command) ++i;
  return i;
}

std::vector<std::string> WinIniKeyCommands(const AutorunContext& context, AutorunPlace n) {
  return WinIniCommands(context.winIni.ReadString(kWinIniSection, WinIniKeyWord(n), ""));
}

// Moves the at-th command of a win.ini key to its sibling. A disabled command keeps its place among the
// enabled key's commands, and enabling it puts it there again; one without a place (disabled by
// another program) is appended.
[[nodiscard]] bool ToggleWinIniCommand(const AutorunContext& context, AutorunPlace n, std::vector<std::string> commands,
                                       size_t at) {
  const bool disabling = !IsDisabledPlace(n);
  AutorunPlace disabledPlace = disabling ? SiblingPlace(n) : n;
  std::vector<std::string> sibling = WinIniKeyCommands(context, SiblingPlace(n));
  // The places belong to the disabled key and are checked against its commands: the sibling's when
  // disabling, this key's own when enabling.
  detail::WinIniPositions positions =
      detail::ReadWinIniPositions(context, disabledPlace, disabling ? sibling : commands);
  std::string command = commands[at];
  if (disabling) {
    // The new place is the command's slot in the full order before it leaves. Example: enabled A,B
    // with place (1,X), disabling B gives slot 2 and places (1,X),(2,B).
    positions.places.emplace_back(FullSlot(FullOrder(commands, positions), at), command);
    std::stable_sort(positions.places.begin(), positions.places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The + mark is set only when the disabled key is new, so WriteDisabledKey removes that key
    // again once its last command leaves, instead of leaving it empty.
    if (!context.winIni.ValueExists(kWinIniSection, WinIniKeyWord(disabledPlace))) positions.keyMade = true;
    commands.erase(commands.begin() + static_cast<ptrdiff_t>(at));
    sibling.push_back(command);
    // The place first, then the command into the disabled key before it leaves the enabled one: a refused
    // write loses nothing.
    return detail::WriteWinIniPositions(context, disabledPlace, positions) &&
           WriteWinIniKey(context, WinIniKeyWord(disabledPlace), sibling) &&
           WriteWinIniKey(context, WinIniKeyWord(n), commands);
  }
  commands.erase(commands.begin() + static_cast<ptrdiff_t>(at));
  if (size_t place = FindPlace(positions, command); place < positions.places.size()) {
    // Rebuilding from the full order drops the other disabled commands and keeps this one at its
    // slot: with enabled A and places (1,X),(2,B), enabling B gives A,B, and X keeps place 1.
    std::vector<std::pair<std::string, int>> full = FullOrder(sibling, positions);
    sibling.clear();
    for (const auto& [text, index] : full)
      if (index < 0 || index == static_cast<int>(place)) sibling.push_back(text);
    // Its place is the enabled command's now: no other place moves.
    positions.places.erase(positions.places.begin() + static_cast<ptrdiff_t>(place));
  } else {
    sibling.push_back(command);
  }
  // The enabled key is written before the disabled one loses the command, so a refused write
  // leaves it in both keys rather than in neither.
  return WriteWinIniKey(context, WinIniKeyWord(SiblingPlace(n)), sibling) &&
         WriteDisabledKey(context, n, commands, positions) &&
         detail::WriteWinIniPositions(context, disabledPlace, positions);
}

// Removes the at-th command of a win.ini key; the disabled commands' places after it move up.
[[nodiscard]] bool RemoveWinIniCommand(const AutorunContext& context, AutorunPlace n, std::vector<std::string> commands,
                                       size_t at) {
  const bool disabled = IsDisabledPlace(n);
  AutorunPlace disabledPlace = disabled ? n : SiblingPlace(n);
  detail::WinIniPositions positions = detail::ReadWinIniPositions(
      context, disabledPlace, disabled ? commands : WinIniKeyCommands(context, disabledPlace));
  const bool hadPlaces = !positions.places.empty();
  if (disabled) {
    if (size_t place = FindPlace(positions, commands[at]); place < positions.places.size())
      RemovePlace(positions, place);
  } else if (hadPlaces) {
    // An enabled command leaving the full order pulls every later place up one: enabled A,B with
    // place (1,X), removing A gives place (0,X).
    CloseUp(positions, FullSlot(FullOrder(commands, positions), at));
  }
  commands.erase(commands.begin() + static_cast<ptrdiff_t>(at));
  if (!disabled) {
    // Without places the positions key is not touched, so removing an enabled command never
    // creates or deletes it.
    return WriteWinIniKey(context, WinIniKeyWord(n), commands) &&
           (!hadPlaces || detail::WriteWinIniPositions(context, disabledPlace, positions));
  }
  return WriteDisabledKey(context, n, commands, positions) &&
         detail::WriteWinIniPositions(context, disabledPlace, positions);
}

// A Startup entry as the row shows it: its attributes now, nullopt when it is gone or its state is no
// longer the row's.
std::optional<DWORD> CurrentStartupEntry(const AutorunContext& context, const AutorunRow& row) {
  // The path is the folder text joined directly with the caption.
  const std::string& folder = StartupFolder(context, row.Place());
  if (folder.empty()) return std::nullopt;
  std::optional<DWORD> attributes = sys::EntryAttributes(folder + row.caption);
  // Picture 1 means disabled, which for a Startup entry is the hidden attribute; a mismatch means
  // the entry no longer matches the row.
  if (!attributes || IsDisabledStartupEntry(*attributes) != (row.stateImage != 0)) return std::nullopt;
  return attributes;
}

[[nodiscard]] EntryResult ToggleRegistryEntry(const AutorunContext& context, AutorunRow& row) {
  std::optional<sys::RegistryValue> value = detail::CurrentRegistryValue(context, row);
  if (!value) return Gone();
  sys::Registry& registry = context.registry;
  // The sibling stays in the same block of eight, so the root CurrentRegistryValue set serves both
  // keys.
  AutorunPlace n = row.Place(), sibling = SiblingPlace(n);
  const std::string& name = row.SubItem(5);
  // The moved value is written before the old one goes, so a refused write loses nothing; a value of
  // that name in the sibling key is copied to a free name before it is written over.
  if (!registry.OpenKey(RegistryKeyPath(sibling), true))
    return Failed(detail::RegistryErrorText(registry, sibling, name));
  bool movedAnother = false;
  if (std::optional<sys::RegistryValue> there = registry.ReadValue(name)) {
    std::string freeName = FreeValueName(registry, name);
    if (!registry.WriteValue(freeName, *there)) return Failed(detail::RegistryErrorText(registry, sibling, freeName));
    // A renamed neighbour makes the result kDoneMovingAnother, telling the caller that a value
    // besides the row's own changed.
    movedAnother = true;
  }
  if (!registry.WriteValue(name, *value)) return Failed(detail::RegistryErrorText(registry, sibling, name));
  if (!registry.OpenKey(RegistryKeyPath(n), false) || !registry.DeleteValue(name)) {
    EntryResult result = Failed(detail::RegistryErrorText(registry, n, name));
    result.outcome = EntryOutcome::kDoneMovingAnother;  // it is in both keys now: the rows are reloaded
    return result;
  }
  registry.CloseKey();
  MoveRowToSibling(row);
  return {movedAnother ? EntryOutcome::kDoneMovingAnother : EntryOutcome::kDone, {}};
}

}  // namespace

namespace detail {

AutorunPlace SiblingPlace(AutorunPlace n) {
  // Win.ini places pair even with odd, a key with its - key; registry place 2 pairs with 6, and 14
  // with 10.
  if (IsWinIniPlace(n)) return n % 2 == 0 ? n + 1 : n - 1;
  return n % 8 < 4 ? n + 4 : n - 4;
}

const std::string& StartupFolder(const AutorunContext& context, AutorunPlace n) {
  // Every place other than the user Startup place maps to the common Startup folder.
  return context.folders[n == kUserStartupPlace ? kUserStartupFolder : kCommonStartupFolder];
}

std::optional<sys::RegistryValue> CurrentRegistryValue(const AutorunContext& context, const AutorunRow& row) {
  AutorunPlace n = row.Place();
  sys::Registry& registry = context.registry;
  registry.SetRoot(RegistryRoot(n));
  if (!registry.OpenKey(RegistryKeyPath(n), false)) return std::nullopt;
  std::optional<sys::RegistryValue> value = registry.ReadValue(row.SubItem(5));
  // Only a string value whose text still equals the row's command counts. On success the key stays
  // open, and DeleteAutorunEntry deletes from that open key.
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ) ||
      sys::RegistryDataText(value->data) != row.Command())
    return std::nullopt;
  return value;
}

bool RemoveWinIniKey(const AutorunContext& context, std::string_view key) {
  // Deleting a key that is not there counts as a failure to the profile functions.
  return !context.winIni.ValueExists(kWinIniSection, key) || context.winIni.DeleteKey(kWinIniSection, key);
}

WinIniPositions ReadWinIniPositions(const AutorunContext& context, AutorunPlace n,
                                    const std::vector<std::string>& disabled) {
  WinIniPositions positions;
  // The value reads like +,0:a.exe,2:b.exe: an optional leading + sets keyMade, then index:command
  // pieces follow; a piece without digits before a colon is skipped.
  std::vector<std::string> pieces =
      WinIniCommands(context.winIni.ReadString(kWinIniSection, WinIniPositionsKey(n), ""));
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    if (i == 0 && piece == "+") {
      positions.keyMade = true;
      continue;
    }
    size_t index = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
    if (error != std::errc() || end == piece.data() || end == piece.data() + piece.size() || *end != ':') continue;
    positions.places.emplace_back(index, std::string(end + 1, piece.data() + piece.size()));
  }
  std::stable_sort(positions.places.begin(), positions.places.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // A place whose command the disabled key no longer holds (another program moved it) is given up.
  for (size_t i = positions.places.size(); i-- > 0;)
    if (std::find(disabled.begin(), disabled.end(), positions.places[i].second) == disabled.end())
      RemovePlace(positions, i);
  return positions;
}

bool WriteWinIniPositions(const AutorunContext& context, AutorunPlace n, const WinIniPositions& positions) {
  std::string key = WinIniPositionsKey(n);
  // With no places and no + mark the key is removed rather than written empty.
  if (positions.places.empty() && !positions.keyMade) return RemoveWinIniKey(context, key);
  std::vector<std::string> pieces;
  if (positions.keyMade) pieces.emplace_back("+");
  // Writes the pieces in the form ReadWinIniPositions parses.
  for (const auto& [index, command] : positions.places) pieces.push_back(std::to_string(index) + ":" + command);
  return context.winIni.WriteString(kWinIniSection, key, WinIniValue(pieces));
}

bool RenameWinIniPosition(const AutorunContext& context, AutorunPlace n, const std::string& from,
                          const std::string& to) {
  std::vector<std::string> disabled = WinIniCommands(context.winIni.ReadString(kWinIniSection, WinIniKeyWord(n), ""));
  WinIniPositions positions = ReadWinIniPositions(context, n, disabled);
  size_t place = FindPlace(positions, from);
  // No place for the old command means nothing to rename, which counts as success.
  if (place == positions.places.size()) return true;
  positions.places[place].second = to;
  return WriteWinIniPositions(context, n, positions);
}

std::string RegistryErrorText(const sys::Registry& registry, AutorunPlace n, std::string_view name) {
  // Key paths begin with a backslash, so root, path and value name join into one full name.
  return RegistryRootName(n) + RegistryKeyPath(n) + "\\" + std::string(name) + ": " +
         sys::ErrorText(static_cast<uint32_t>(registry.LastError()));
}

std::string StartupEntryErrorText(const AutorunContext& context, std::string_view path, sys::EntryCheck check) {
  std::string text = std::string(path) + ": ";
  switch (check) {
    case sys::EntryCheck::kLink:
      return text + context.messages[kLinkedEntryMessage];
    case sys::EntryCheck::kFolder:
      return text + sys::ErrorText(ERROR_ACCESS_DENIED);  // what deleting a folder as a file gives
    case sys::EntryCheck::kBadName:
      return text + sys::ErrorText(ERROR_INVALID_NAME);
    default:
      // The last error is read here, so this must be called right after the failing step.
      return text + sys::ErrorText(GetLastError());
  }
}

}  // namespace detail

bool IsDisabledPlace(AutorunPlace n) {
  if (IsRegistryPlace(n)) return n % 8 >= 4;
  // Among the rest only the two odd win.ini places count; Startup entries keep their state in the
  // hidden attribute instead.
  return n == 19 || n == 21;
}

std::string PlacementText(AutorunPlace n) {
  if (IsRegistryPlace(n)) {
    // Example: place 13 gives Registry - Current user, RunServices (Disabled). AutorunRowAt maps
    // these texts back to places, so each must differ.
    std::string text =
        std::string("Registry - ") + (n < 8 ? "All users, " : "Current user, ") + std::string(kKeyNames[n % 4]);
    if (n % 8 >= 4) text += " (Disabled)";
    return text;
  }
  if (n == kUserStartupPlace) return "StartUp folder - Current user";
  if (n == kCommonStartupPlace) return "StartUp folder - All users";
  if (IsWinIniPlace(n)) return "win.ini - [Windows]," + WinIniKeyWord(n);
  return {};
}

std::string RegistryRootName(AutorunPlace n) { return sys::Registry::RootName(RegistryRoot(n)); }

std::string RegistryKeyPath(AutorunPlace n) {
  // All-users paths (places below 8) spell SOFTWARE in capitals; the disabled half adds a trailing
  // -, so place 6 ends in RunOnce-.
  std::string path =
      n < 8 ? "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\" : "\\Software\\Microsoft\\Windows\\CurrentVersion\\";
  path += kKeyNames[n % 4];
  if (n % 8 >= 4) path += "-";
  return path;
}

std::string WinIniKeyWord(AutorunPlace n) {
  // Example: the even Load place gives Load, the odd Run place Run-.
  std::string word = n < kWinIniRunPlace ? "Load" : "Run";
  if (n % 2 == 1) word += "-";
  return word;
}

AutorunPlace PlaceOfPlacement(int placement, bool enabled) {
  AutorunPlace n;
  // Placements 0 to 11 name a place without its state: 0-3 and 4-7 the registry keys, 8 and 9 the
  // Startup folders, 10 and 11 win.ini. Example: placement 5 disabled gives 9, then its sibling
  // 13.
  if (placement >= 0 && placement < 4)
    n = placement;
  else if (placement >= 4 && placement < 8)
    n = 8 + placement % 4;
  else if (placement == 8)
    return kUserStartupPlace;
  else if (placement == 9)
    return kCommonStartupPlace;
  else if (placement == 10)
    n = kWinIniLoadPlace;
  else if (placement == 11)
    n = kWinIniRunPlace;
  else
    return 0;
  return enabled ? n : SiblingPlace(n);
}

int PlacementOfPlace(AutorunPlace n) {
  // The inverse, which forgets the state: places 9 and 13 both give placement 5, and unknown
  // places give 0.
  if (n >= 0 && n < 8) return n % 4;
  if (n >= 8 && n < 16) return 4 + n % 4;
  if (n == kUserStartupPlace) return 8;
  if (n == kCommonStartupPlace) return 9;
  if (n == 18 || n == 19) return 10;
  if (n == 20 || n == 21) return 11;
  return 0;
}

AutorunPlace AutorunRow::Place() const {
  // The place is the last sub-item, read whole as a number; an empty row, or text with anything
  // after the digits, gives 0.
  if (subItems.empty()) return 0;
  const std::string& text = subItems.back();
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return error == std::errc() && end == text.data() + text.size() ? n : 0;
}

const std::string& AutorunRow::Command() const { return SubItem(0); }

// Out of range gives a static empty string, so callers may ask past the end of short rows.
const std::string& AutorunRow::SubItem(size_t i) const { return i < subItems.size() ? subItems[i] : kEmpty; }

bool IsDisabledStartupEntry(unsigned long attributes) { return (attributes & FILE_ATTRIBUTE_HIDDEN) != 0; }

std::vector<std::string> WinIniCommands(std::string_view value) {
  std::vector<std::string> commands;
  bool quoted = false;
  size_t start = 0;
  // The loop runs one step past the end so the last piece is flushed. Commas inside double quotes
  // do not split, quotes are kept, spaces are not trimmed and empty pieces are dropped: a,"x,y"
  // -p,,b gives a, "x,y" -p and b.
  for (size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && value[i] == '"') quoted = !quoted;
    if (i < value.size() && (quoted || value[i] != ',')) continue;
    if (i > start) commands.emplace_back(value.substr(start, i - start));
    start = i + 1;
  }
  return commands;
}

std::string WinIniValue(const std::vector<std::string>& commands) {
  std::string value;
  // Joins with commas; no commands give an empty value.
  for (const std::string& command : commands) value += (value.empty() ? "" : ",") + command;
  return value;
}

void ReadRunKey(const AutorunContext& context, AutorunPlace n, const std::vector<std::string>& processes,
                std::vector<AutorunRow>& rows) {
  sys::Registry& registry = context.registry;
  registry.SetRoot(RegistryRoot(n));
  std::string path = RegistryKeyPath(n);
  if (!registry.OpenKeyReadOnly(path)) return;
  std::vector<std::pair<std::string, std::string>> values;
  // A key that cannot be listed gives the values listed so far.
  (void)registry.Key().ForEachValue([&](const sys::RegistryEntry& entry) {
    // Only text values become rows; other value types in the key are skipped.
    if (entry.IsText()) values.emplace_back(std::string(entry.name), entry.Text());
    return true;
  });
  registry.CloseKey();
  for (auto& [name, command] : values) {
    AutorunRow row;
    row.caption = name;
    row.iconFile = ExtractCommandFile(command, context.folders);
    // Seven sub-items: command, running mark, placement, root name, key path, value name, place;
    // the toggle and delete code read the value name at index 5.
    row.subItems = {
        command,          RunningMark(context, command, processes), PlacementText(n), RegistryRootName(n), path, name,
        std::to_string(n)};
    row.stateImage = IsDisabledPlace(n) ? 1 : 0;
    rows.push_back(std::move(row));
  }
}

void ScanStartupFolder(const AutorunContext& context, std::string_view folder, AutorunPlace n,
                       const std::vector<std::string>& processes, std::vector<AutorunRow>& rows) {
  if (folder.empty()) return;
  std::string base = sys::ExcludeTrailingBackslash(folder);
  for (const sys::FolderEntry& entry : sys::ListFolder(base, "*.*")) {
    // A folder with no further attribute is no entry; one that is also read-only and the like is.
    if (entry.attributes == FILE_ATTRIBUTE_DIRECTORY) continue;
    std::string lower = sys::LowerCase(entry.name);
    // desktop.ini is the folder's own settings file, and the dot names are the folder's links to
    // itself and its parent.
    if (lower == "desktop.ini" || lower == "." || lower == "..") continue;
    std::string path = base + "\\" + entry.name;
    AutorunRow row;
    row.caption = entry.name;
    const bool shortcut = sys::LowerCase(sys::ExtractFileExt(entry.name)) == ".lnk";
    // A shortcut's command is its resolved target, and its icon comes from that command's file;
    // any other entry is its own command and icon file.
    std::string command = shortcut ? shared::ResolveShortcut(path) : path;
    row.iconFile = shortcut ? ExtractCommandFile(command, context.folders) : path;
    // Five sub-items, with the full path at index 3 and the place last.
    row.subItems = {command, RunningMark(context, command, processes), PlacementText(n), path, std::to_string(n)};
    row.stateImage = IsDisabledStartupEntry(entry.attributes) ? 1 : 0;
    rows.push_back(std::move(row));
  }
}

void ReadWinIniKey(const AutorunContext& context, std::string_view section, std::string_view key, AutorunPlace n,
                   const std::vector<std::string>& processes, std::vector<AutorunRow>& rows) {
  for (const std::string& command : WinIniCommands(context.winIni.ReadString(section, key, ""))) {
    AutorunRow row;
    // The caption is built from the command, so two equal commands give two rows with one caption.
    row.caption = "Win.ini - " + command;
    row.iconFile = ExtractCommandFile(command, context.folders);
    row.subItems = {command, RunningMark(context, command, processes), PlacementText(n), std::string(key),
                    std::to_string(n)};
    row.stateImage = IsDisabledPlace(n) ? 1 : 0;
    rows.push_back(std::move(row));
  }
}

std::vector<AutorunRow> LoadAutorunRows(const AutorunContext& context) {
  // One list of the running processes serves every row of a load.
  std::vector<std::string> processes;
  GetProcessList(&processes);
  std::vector<AutorunRow> rows;
  // Rows come in a fixed order: the sixteen registry places, the user then the common Startup
  // folder, then the win.ini places.
  for (AutorunPlace n = 0; n < 16; ++n) ReadRunKey(context, n, processes, rows);
  ScanStartupFolder(context, context.folders[kUserStartupFolder], kUserStartupPlace, processes, rows);
  ScanStartupFolder(context, context.folders[kCommonStartupFolder], kCommonStartupPlace, processes, rows);
  for (AutorunPlace n = kWinIniLoadPlace; n <= 21; ++n)
    ReadWinIniKey(context, kWinIniSection, WinIniKeyWord(n), n, processes, rows);
  return rows;
}

EntryResult DeleteAutorunEntry(const AutorunContext& context, const AutorunRow& row) {
  AutorunPlace n = row.Place();
  if (IsRegistryPlace(n)) {
    if (!detail::CurrentRegistryValue(context, row)) return Gone();
    EntryResult result;
    if (!context.registry.DeleteValue(row.SubItem(5)))
      result = Failed(detail::RegistryErrorText(context.registry, n, row.SubItem(5)));
    context.registry.CloseKey();
    return result;
  }
  if (IsStartupPlace(n)) {
    // The entry must still exist with the row's state before anything is deleted.
    if (!CurrentStartupEntry(context, row)) return Gone();
    std::string path = StartupFolder(context, n) + row.caption;
    sys::ExactFile entry = sys::ExactFile::OpenPresent(path);
    // A second gone check, made on the opened entry itself.
    if (entry.Check() == sys::EntryCheck::kGone) return Gone();
    if (!entry.Delete()) return Failed(detail::StartupEntryErrorText(context, path, entry.Check()));
    return {};
  }
  if (IsWinIniPlace(n)) {
    auto current = CurrentWinIniCommand(context, row);
    if (!current) return Gone();
    return RemoveWinIniCommand(context, n, std::move(current->first), current->second) ? EntryResult{}
                                                                                       : WinIniFailed(context);
  }
  // A row whose place number fits no kind is treated as gone.
  return Gone();
}

EntryResult ToggleAutorunEntry(const AutorunContext& context, AutorunRow& row) {
  AutorunPlace n = row.Place();
  // The size checks guard the sub-item indexes that MoveRowToSibling and the registry toggle write
  // to.
  if (IsStartupPlace(n) && row.subItems.size() >= 5) {
    std::optional<DWORD> attributes = CurrentStartupEntry(context, row);
    if (!attributes) return Gone();
    // A disabled row (picture 1) clears the hidden attribute, an enabled one sets it; the other
    // attributes are kept.
    DWORD changed = row.stateImage != 0 ? *attributes & ~FILE_ATTRIBUTE_HIDDEN : *attributes | FILE_ATTRIBUTE_HIDDEN;
    std::string path = StartupFolder(context, n) + row.caption;
    // Unlike the delete path, this open passes kFilesAndFolders, so a folder entry can be toggled
    // too.
    sys::ExactFile entry = sys::ExactFile::OpenPresent(path, sys::EntryKinds::kFilesAndFolders);
    if (entry.Check() == sys::EntryCheck::kGone) return Gone();
    if (!entry.SetAttributes(changed)) return Failed(detail::StartupEntryErrorText(context, path, entry.Check()));
    // A Startup entry keeps its place; only the picture flips.
    row.stateImage = row.stateImage != 0 ? 0 : 1;
    return {};
  }
  if (IsWinIniPlace(n) && row.subItems.size() >= 5) {
    auto current = CurrentWinIniCommand(context, row);
    if (!current) return Gone();
    if (!ToggleWinIniCommand(context, n, std::move(current->first), current->second)) return WinIniFailed(context);
    MoveRowToSibling(row);
    return {};
  }
  if (IsRegistryPlace(n) && row.subItems.size() >= 7) return ToggleRegistryEntry(context, row);
  return Gone();
}

}  // namespace autorun
