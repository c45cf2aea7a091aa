// Random toggles, deletes and edits, unchanged or of one field (a fixed seed), over many entries in the
// prefix's real Run keys, both Startup folders and win.ini, some through rows loaded long before:
// afterwards every entry not acted on is as it was to the byte, one toggled an even number of times is
// back exactly, an edited one holds the edit and everything else it held, and win.ini's commands stand
// in their first order after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "autorunmanager/autorun_places.h"
#include "autorunmanager/autorun_places_detail.h"
#include "places_fixture.h"
#include "sys/files.h"
#include "sys/registry.h"
#include "sys/text.h"

namespace {

using autorun::AutorunPlace;
using autorun::AutorunRow;
using autorun::EntryOutcome;
using autorun::detail::SiblingPlace;
using autorun_testing::Folders;
using autorun_testing::PlacesTest;

// Everything the places hold, each entry by place and name with what it is made of.
struct PlacesState {
  std::map<std::pair<AutorunPlace, std::string>, sys::RegistryValue> values;
  std::map<std::pair<AutorunPlace, std::string>, std::pair<std::optional<std::string>, DWORD>> files;
  std::map<AutorunPlace, std::vector<std::string>> commands;
};

std::string StartupPath(AutorunPlace n, const std::string& name) {
  return Folders()[n == autorun::kUserStartupPlace ? autorun::kUserStartupFolder : autorun::kCommonStartupFolder] +
         name;
}

PlacesState ReadPlaces(sys::IniFile& winIni) {
  PlacesState state;
  for (AutorunPlace n = 0; n < 16; ++n) {
    sys::Registry registry(n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
    if (!registry.OpenKey(autorun::RegistryKeyPath(n), false)) continue;
    for (const std::string& name : registry.GetValueNames()) state.values[{n, name}] = *registry.ReadValue(name);
  }
  for (AutorunPlace n : {autorun::kUserStartupPlace, autorun::kCommonStartupPlace}) {
    std::string folder =
        Folders()[n == autorun::kUserStartupPlace ? autorun::kUserStartupFolder : autorun::kCommonStartupFolder];
    for (const sys::FolderEntry& entry : sys::ListFolder(folder, "*"))
      state.files[{n, entry.name}] = {sys::ReadFileBytes(folder + entry.name), entry.attributes};
  }
  for (AutorunPlace n = autorun::kWinIniLoadPlace; n <= 21; ++n)
    state.commands[n] = autorun::WinIniCommands(winIni.ReadString("windows", autorun::WinIniKeyWord(n), ""));
  return state;
}

// One entry the test made: where it started, what it was, and what was done to it.
struct Tracked {
  enum Kind { kValue, kFile, kCommand } kind;
  AutorunPlace home;
  std::string name;  // the value name, the file name or the win.ini command
  int order = 0;     // a win.ini command's place in its key at the start
  int toggles = 0;
  bool deleted = false;
  bool edited = false;
  std::string edit{};  // what an edit gave it: a value's command, a shortcut's arguments
  std::string original = name;

  bool Is(const AutorunRow& row) const {
    AutorunPlace n = row.Place();
    switch (kind) {
      case kValue:
        return autorun::IsRegistryPlace(n) && (n == home || n == SiblingPlace(home)) && row.caption == name;
      case kFile:
        return n == home && row.caption == name;
      case kCommand:
        return autorun::IsWinIniPlace(n) && (n == home || n == SiblingPlace(home)) && row.Command() == name;
    }
    return false;
  }
  AutorunPlace Now() const { return toggles % 2 == 0 || kind == kFile ? home : SiblingPlace(home); }
};

TEST_F(PlacesTest, RandomActionsLeaveEveryOtherEntryExactlyAsItWas) {
  std::vector<Tracked> entries;
  const DWORD kAttributes[] = {0,
                               FILE_ATTRIBUTE_READONLY,
                               FILE_ATTRIBUTE_SYSTEM,
                               FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM,
                               FILE_ATTRIBUTE_HIDDEN,
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY};
  int i = 0;
  for (AutorunPlace n : {0, 4, 8, 9, 12}) {
    for (int k = 0; k < 5; ++k, ++i) {
      std::string name = ValueName(n, "RoundTrip" + std::to_string(i));
      sys::Registry registry(n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
      ASSERT_TRUE(registry.OpenKey(autorun::RegistryKeyPath(n), true));
      std::string command = "%SystemRoot%\\Zarnik\\Tool" + std::to_string(i) + ".EXE /Run";
      if (k == 4) {  // text without its terminating NUL
        std::wstring wide = sys::Widen(command);
        const auto* bytes = reinterpret_cast<const uint8_t*>(wide.data());
        ASSERT_TRUE(registry.WriteValue(name, {REG_SZ, {bytes, bytes + wide.size() * sizeof(wchar_t)}}));
      } else {
        ASSERT_TRUE(k % 2 ? registry.WriteExpandString(name, command) : registry.WriteString(name, command));
      }
      entries.push_back({Tracked::kValue, n, name});
    }
  }
  for (AutorunPlace n : {autorun::kUserStartupPlace, autorun::kCommonStartupPlace}) {
    for (int k = 0; k < 6; ++k, ++i) {
      std::string name = "zarnik_round_trip_" + std::to_string(i) + (k % 2 ? ".lnk" : ".bat");
      std::string file = StartupFile(n, name);
      if (k % 2)
        ASSERT_TRUE(autorun::CreateShortcut("c:\\windows\\notepad.exe /" + std::to_string(i), file, "", "", Folders()));
      else
        ASSERT_TRUE(sys::WriteFileBytes(file, "@echo " + std::to_string(i)));
      SetFileAttributesW(sys::Widen(file).c_str(), kAttributes[k]);
      entries.push_back({Tracked::kFile, n, name});
    }
  }
  EXPECT_TRUE(winIni_.WriteString("windows", "Load",
                                  "zrt_l0.exe,zrt_l1.exe,\"c:\\zrt q,r\\l2.exe\",zrt_l3.exe,zrt_l4.exe,zrt_l5.exe"));
  EXPECT_TRUE(winIni_.WriteString("windows", "Load-", ""));
  EXPECT_TRUE(winIni_.WriteString("windows", "Run", "zrt_r0.exe,zrt_r1.exe,zrt_r3.exe,zrt_r4.exe"));
  EXPECT_TRUE(winIni_.WriteString("windows", "Run-", "zrt_r2.exe"));
  int order = 0;
  for (const char* command :
       {"zrt_l0.exe", "zrt_l1.exe", "\"c:\\zrt q,r\\l2.exe\"", "zrt_l3.exe", "zrt_l4.exe", "zrt_l5.exe"})
    entries.push_back({Tracked::kCommand, autorun::kWinIniLoadPlace, command, order++});
  order = 0;
  for (const char* command : {"zrt_r0.exe", "zrt_r1.exe", "zrt_r3.exe", "zrt_r4.exe"})
    entries.push_back({Tracked::kCommand, 20, command, order++});
  entries.push_back({Tracked::kCommand, 21, "zrt_r2.exe"});
  const PlacesState before = ReadPlaces(winIni_);
  std::map<std::string, autorun_testing::ShortcutFields> shortcutsBefore;
  for (const Tracked& entry : entries)
    if (entry.kind == Tracked::kFile && entry.name.ends_with(".lnk"))
      shortcutsBefore[entry.name] = autorun_testing::ReadFields(StartupPath(entry.home, entry.name));
  // The commands of an enabled key that started there stand in the order they had.
  auto expectFirstOrder = [&](int step) {
    for (AutorunPlace home : {autorun::kWinIniLoadPlace, autorun::kWinIniRunPlace}) {
      int last = -1;
      for (const std::string& command :
           autorun::WinIniCommands(winIni_.ReadString("windows", autorun::WinIniKeyWord(home), ""))) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Tracked& e) {
          return e.kind == Tracked::kCommand && e.home == home && e.name == command;
        });
        if (it == entries.end()) continue;
        EXPECT_GT(it->order, last) << command << " at step " << step;
        last = it->order;
      }
    }
  };

  std::mt19937 random(20250125);
  std::vector<AutorunRow> oldRows = autorun::LoadAutorunRows(context_);
  int done = 0, stale = 0;
  // A third of the steps act on win.ini, whose few commands would otherwise see few toggles; these steps
  // delete nothing, so that commands come back among others.
  std::vector<size_t> commandEntries;
  for (size_t k = 0; k < entries.size(); ++k)
    if (entries[k].kind == Tracked::kCommand) commandEntries.push_back(k);
  for (int step = 0; step < 240; ++step) {
    const bool onWinIni = random() % 3 == 0;
    Tracked& entry =
        onWinIni ? entries[commandEntries[random() % commandEntries.size()]] : entries[random() % entries.size()];
    if (entry.deleted) continue;
    const bool fromOldRows = random() % 5 == 0;
    std::vector<AutorunRow> rows = fromOldRows ? oldRows : autorun::LoadAutorunRows(context_);
    if (random() % 10 == 0) oldRows = autorun::LoadAutorunRows(context_);
    auto found = std::find_if(rows.begin(), rows.end(), [&](const AutorunRow& row) { return entry.Is(row); });
    ASSERT_TRUE(fromOldRows || found != rows.end()) << entry.name;
    if (found == rows.end()) continue;
    AutorunRow row = *found;
    unsigned action = random() % 6;
    if (onWinIni && action == 3) action = 0;
    if (action < 3) {
      autorun::EntryResult result = autorun::ToggleAutorunEntry(context_, row);
      ASSERT_NE(result.outcome, EntryOutcome::kFailed) << result.message;
      if (result.Done()) ++entry.toggles;
    } else if (action < 4) {
      // The system refuses to delete a read-only file: the entry stays, as the result says.
      const bool readOnly =
          entry.kind == Tracked::kFile &&
          (GetFileAttributesW(sys::Widen(StartupPath(entry.home, entry.name)).c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
      autorun::EntryResult result = autorun::DeleteAutorunEntry(context_, row);
      if (!readOnly) {
        ASSERT_NE(result.outcome, EntryOutcome::kFailed) << entry.name;
      }
      entry.deleted = result.Done();
    } else if (!fromOldRows) {
      std::string name = entry.kind == Tracked::kCommand ? std::string() : row.caption;
      // One field changed (a value's command, a shortcut's arguments, a win.ini command in its place), or
      // nothing; a file that is itself the entry keeps its command.
      std::string command = row.Command(), change = "/e" + std::to_string(step);
      const bool changing = action == 5 && (entry.kind != Tracked::kFile || entry.name.ends_with(".lnk"));
      if (changing)
        command = entry.kind == Tracked::kCommand ? "zrt_e" + std::to_string(step) + ".exe" : command + " " + change;
      autorun::WriteResult result = autorun::EditAutorunEntry(context_, row, autorun::PlacementOfPlace(row.Place()),
                                                              name, command, row.stateImage == 0);
      ASSERT_TRUE(result.saved) << entry.name << ": " << result.message;
      if (changing) {
        entry.edited = true;
        entry.edit = entry.kind == Tracked::kValue ? command : change;
        if (entry.kind == Tracked::kCommand) entry.name = command;
      }
    }
    ++(fromOldRows ? stale : done);
    expectFirstOrder(step);
  }
  // The seed reaches what the test is about.
  EXPECT_GT(stale, 0);
  for (Tracked::Kind kind : {Tracked::kValue, Tracked::kFile, Tracked::kCommand})
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [&](const Tracked& e) {
                              return e.kind == kind && !e.deleted && e.toggles >= 2 && e.toggles % 2 == 0;
                            }) &&
                std::any_of(entries.begin(), entries.end(),
                            [&](const Tracked& e) { return e.kind == kind && !e.deleted && e.edited; }))
        << kind;

  PlacesState after = ReadPlaces(winIni_);
  // Ours, where they are now.
  for (const Tracked& entry : entries) {
    AutorunPlace now = entry.Now();
    SCOPED_TRACE(entry.name + " toggled " + std::to_string(entry.toggles) + (entry.deleted ? ", deleted" : ""));
    if (entry.kind == Tracked::kValue) {
      const sys::RegistryValue& was = before.values.at({entry.home, entry.name});
      auto it = after.values.find({now, entry.name});
      EXPECT_FALSE(after.values.count({SiblingPlace(now), entry.name}));
      EXPECT_EQ(it != after.values.end(), !entry.deleted);
      if (!entry.deleted && it != after.values.end()) {
        EXPECT_EQ(it->second.type, was.type);
        if (entry.edited)
          EXPECT_EQ(sys::RegistryDataText(it->second.data), entry.edit);
        else
          EXPECT_EQ(it->second.data, was.data);
      }
      after.values.erase({now, entry.name});
    } else if (entry.kind == Tracked::kFile) {
      auto it = after.files.find({entry.home, entry.name});
      EXPECT_EQ(it != after.files.end(), !entry.deleted);
      if (!entry.deleted && it != after.files.end()) {
        auto [bytes, attributes] = before.files.at({entry.home, entry.name});
        if (entry.edited) {
          autorun_testing::ShortcutFields fields = autorun_testing::ReadFields(StartupPath(entry.home, entry.name));
          EXPECT_EQ(fields.arguments, entry.edit);
          EXPECT_TRUE(fields.Kept() == shortcutsBefore.at(entry.name).Kept());
        } else {
          EXPECT_EQ(it->second.first, bytes);
        }
        EXPECT_EQ(it->second.second, entry.toggles % 2 ? attributes ^ FILE_ATTRIBUTE_HIDDEN : attributes);
      }
      after.files.erase({entry.home, entry.name});
    } else {
      auto count = [&](AutorunPlace n) {
        const std::vector<std::string>& list = after.commands[n];
        return std::count(list.begin(), list.end(), entry.name);
      };
      EXPECT_EQ(count(now), entry.deleted ? 0 : 1);
      EXPECT_EQ(count(SiblingPlace(now)), 0);
    }
  }
  // Every other entry as it was; win.ini commands not acted on in their order.
  PlacesState untouched = before;
  for (const Tracked& entry : entries) {
    untouched.values.erase({entry.home, entry.name});
    untouched.files.erase({entry.home, entry.name});
  }
  EXPECT_EQ(untouched.files, after.files);
  ASSERT_EQ(untouched.values.size(), after.values.size());
  for (auto was = untouched.values.begin(), is = after.values.begin(); was != untouched.values.end(); ++was, ++is) {
    EXPECT_EQ(was->first, is->first);
    EXPECT_EQ(was->second.type, is->second.type) << was->first.second;
    EXPECT_EQ(was->second.data, is->second.data) << was->first.second;
  }
  for (AutorunPlace n = autorun::kWinIniLoadPlace; n <= 21; ++n) {
    auto keep = [&](const std::vector<std::string>& list, bool atStart) {
      std::vector<std::string> kept;
      for (const std::string& command : list) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Tracked& e) {
          return e.kind == Tracked::kCommand && (atStart ? e.original : e.name) == command;
        });
        if (it == entries.end() || (it->toggles == 0 && !it->deleted && !it->edited)) kept.push_back(command);
      }
      return kept;
    };
    EXPECT_EQ(keep(after.commands[n], false), keep(before.commands.at(n), true)) << autorun::WinIniKeyWord(n);
  }
}

}  // namespace
