// Hundreds of sound entries, written the many ways real ones are (quoted or not, with switches, "/"
// for "\", variables, short and long names, icon and resource numbers, folders holding "," ";" "["
// " %" ".exe " and letters past ASCII, batch files and .com programs with blanks and arguments,
// verbs that cascade, handlers named apart from their class, shared folders), beside broken ones,
// in every place the checkers look: a search and a fix of every row it gives take exactly the
// broken ones. The entries come from a fixed seed, so every run plants the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cleanmanager/engine/registry_fixer.h"
#include "cleanmanager/engine/registry_scan_fixture.h"
#include "shared/expand_env_vars.h"
#include "sys/files.h"

namespace {

const std::string kMachine = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const std::string kClasses = "HKEY_CLASSES_ROOT";

// One planted entry: the value that must stay (sound) or go (broken).
struct Planted {
  std::string key;    // root and path, as the test places take it
  std::string value;  // its name ("" the default)
  std::string data;   // its text; empty for a value whose name is the path
  bool sound = true;
};

class RegistrySeededTest : public registry_test::RegistryScanTest {
 protected:
  // Folders whose names trip the command rules, and a file of each kind in each.
  void MakeFiles() {
    const std::string hostile[] = {"a,b",       "semi;colon", "two words", "brack[et]", "per %cent",
                                   "x.exe dir", "it's",       "Программы", "café",      "plain"};
    std::string deep = "deep";
    for (int i = 0; i < 5; ++i) deep += "\\" + std::string(60, static_cast<char>('k' + i));  // past 260
    for (std::string folder : hostile) folders_.push_back(temp_.MakeFolder(folder));
    folders_.push_back(temp_.MakeFolder(deep));
    for (const std::string& folder : folders_)
      for (const char* name : {"App Tool.exe", "Run It.bat", "Go Now.cmd", "Old Tool.com", "lib.dll", "icon.ico",
                               "doc.txt", "manual.hlp"}) {
        std::string path = folder + "\\" + name;
        temp_.Write(path.substr(temp_.Path().size() + 1), "MZ");
        files_.push_back(path);
      }
  }

  // The ways a sound entry names an existing file; a broken one is written the same ways.
  std::vector<std::string> Spellings(const std::string& path, bool command) const {
    std::vector<std::string> ways = {path, "\"" + path + "\"", Slashes(path)};
    std::string temp = shared::ExpandEnvVars("%TEMP%");
    if (temp.size() > 3 && sys::StartsText(temp + "\\", path)) ways.push_back("%TEMP%" + path.substr(temp.size()));
    wchar_t shortPath[MAX_PATH];
    DWORD n = GetShortPathNameW(sys::Widen(path).c_str(), shortPath, MAX_PATH);
    if (n > 0 && n < MAX_PATH && sys::Narrow({shortPath, n}) != path) ways.push_back(sys::Narrow({shortPath, n}));
    if (command) {
      ways.push_back("\"" + path + "\" /x \"%1\"");
      ways.push_back(path + " /x");
      ways.push_back(Slashes(path) + " /x");
      ways.push_back(path + " %1");
      if (sys::EndsText(".dll", path)) {
        ways.push_back("rundll32.exe " + path + ",Entry 1");
        ways.push_back("rundll32.exe \"" + path + "\",Entry");
      } else {
        ways.push_back(path + " -silent, now");
        ways.push_back(path + " run all");
      }
    }
    return ways;
  }
  static std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
  }

  std::string Pick(const std::vector<std::string>& from) { return from[random_() % from.size()]; }
  // A file of the pool with the given ending, existing for a sound entry, missing for a broken one.
  std::string FileEnding(const std::string& ending, bool sound) {
    std::string file;
    do file = Pick(files_);
    while (!sys::EndsText(ending, file));
    if (sound) return file;
    std::string name = sys::ExtractFileName(file);
    return random_() % 2 ? sys::ExtractFilePath(file) + "gone " + name  // a missing file in a hostile folder
                         : temp_.Path() + "\\gone, really\\" + name;    // in a missing folder
  }
  // A program: an .exe, or a batch file or .com program, which no ".exe " cuts.
  std::string Program(bool sound) {
    static const std::string endings[] = {".exe", ".bat", ".cmd", ".com"};
    return FileEnding(endings[random_() % std::size(endings)], sound);
  }
  std::string Spelled(const std::string& path, bool command) { return Pick(Spellings(path, command)); }

  // A value whose name is the path is a number; text otherwise.
  void Plant(Planted entry) {
    if (entry.data.empty() && !entry.value.empty())
      SetDword(entry.key, entry.value, 1);
    else
      SetString(entry.key, entry.value, entry.data);
    planted_.push_back(std::move(entry));
  }
  void PlantText(Planted entry) {
    SetString(entry.key, entry.value, entry.data);
    planted_.push_back(std::move(entry));
  }

  // A verb that cascades into a submenu: through its own shell key, verbs of the command store, or
  // another class's shell key. A broken one names none that is there.
  void PlantCascade(const std::string& verb, const std::string& id, bool sound) {
    std::string command = Spelled(Program(true), true);
    switch (cascades_++ % 3) {
      case 0:
        if (sound) SetString(verb + "\\shell\\first\\command", "", command);
        PlantText({verb, "SubCommands", "", sound});
        break;
      case 1: {
        std::string user = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion";
        std::string store = (random_() % 2 ? kMachine : user) + "\\Explorer\\CommandStore\\shell\\Zk.Cmd" + id;
        if (sound) SetString(store + "\\command", "", command);
        PlantText({verb, "SubCommands", "Zk.None" + id + (sound ? ";Zk.Cmd" + id : ""), sound});
        break;
      }
      default: {
        std::string menu = "ZkMenu." + id + "." + std::to_string(cascades_);
        if (sound) SetString(kClasses + "\\" + menu + "\\shell\\first\\command", "", command);
        PlantText({verb, "ExtendedSubCommandsKey", menu, sound});
        break;
      }
    }
  }

  // Entry n of each place, sound or broken.
  void PlantAll(int n, bool sound) {
    std::string id = std::to_string(n) + (sound ? "s" : "b");
    auto guidOf = [n](const char* kind) {
      return "{5eed" + std::string(4 - std::min<size_t>(4, std::to_string(n).size()), '0') + std::to_string(n) + kind +
             "-0000-0000-000000000000}";
    };
    std::string guid = guidOf(sound ? "-0000" : "-0001");
    Plant({kMachine + "\\Uninstall\\Zk" + id, "UninstallString", Spelled(Program(sound), true), sound});
    Plant({kMachine + "\\App Paths\\zk" + id + ".exe", "", Spelled(FileEnding(".exe", sound), false), sound});
    Plant({kClasses + "\\Applications\\zk" + id + ".exe\\shell\\open\\command", "", Spelled(Program(sound), true),
           sound});
    PlantCascade(kClasses + "\\Applications\\zk" + id + ".exe\\shell\\cascade", id, sound);
    Plant({kClasses + "\\CLSID\\" + guid + "\\InprocServer32", "", Spelled(FileEnding(".dll", sound), false), sound});
    Plant({kClasses + "\\CLSID\\" + guid + "\\DefaultIcon", "",
           Spelled(FileEnding(".ico", sound), false) + "," + std::to_string(n % 4), sound});
    SetString(kClasses + "\\.zk" + id, "", "ZkType." + id);
    // A context-menu handler under a name of its own, its class in the default value.
    Plant({kClasses + "\\CLSID\\" + guid + "\\ShellEx\\ContextMenuHandlers\\Zk Menu " + id, "",
           sound ? guid : guidOf("-00ff"), sound});
    Plant({kClasses + "\\ZkType." + id + "\\shell\\open\\command", "", Spelled(Program(sound), true), sound});
    PlantCascade(kClasses + "\\ZkType." + id + "\\shell\\cascade", id, sound);
    Plant({kClasses + "\\ZkType." + id + "\\DefaultIcon", "",
           Spelled(FileEnding(".dll", sound), false) + ",-" + std::to_string(100 + n), sound});
    // A SharedDLLs name is the path as it stands.
    std::string dll = FileEnding(".dll", sound);
    Plant({kMachine + "\\SharedDLLs", random_() % 3 ? dll : Slashes(dll), "", sound});
    // A shared folder, as installers count them.
    std::string shared = sound ? Pick(folders_) : temp_.Path() + "\\gone folder " + id;
    Plant({kMachine + "\\SharedDLLs", random_() % 2 ? shared + "\\" : Slashes(shared), "", sound});
    // A help file is named by its value, its folder by the value's text.
    std::string helpFolder = sys::ExtractFilePath(FileEnding(".hlp", sound));
    if (sound) temp_.Write(helpFolder.substr(temp_.Path().size() + 1) + "zk" + id + ".hlp", "?_");
    Plant({"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Help", "zk" + id + ".hlp", helpFolder, sound});
    Plant({"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU\\zk",
           "v" + id, Spelled(FileEnding(".txt", sound), false), sound});
    // The deep walk: a vendor's own values naming a file or a folder.
    // (It judges only a text that holds ":\\": a broken one is written with backslashes.)
    std::string vendor = "HKEY_CURRENT_USER\\Software\\ZkVendor" + id;
    std::string file = FileEnding(".txt", sound);
    Plant({vendor, "File", sound ? Spelled(file, false) : file, sound});
    std::string folder = sound ? Pick(folders_) : temp_.Path() + "\\gone;folder " + id;
    Plant({vendor, "Folder", sound && random_() % 2 ? Slashes(folder) : folder + "\\", sound});
    Plant({vendor, "TypeLib", FileEnding(".dll", sound) + "\\" + std::to_string(1 + n % 3), sound});
  }

  bool Survives(const Planted& entry) const {
    sys::RegistryKey key = base_.Open(entry.key);
    if (!key) return false;
    auto value = key.ReadValue(entry.value);
    if (!value) return false;
    return entry.data.empty() || (value->type == REG_SZ && sys::RegistryDataText(value->data) == entry.data);
  }

  std::mt19937 random_{20240614};
  std::vector<std::string> folders_, files_;
  std::vector<Planted> planted_;
  int cascades_ = 0;
};

TEST_F(RegistrySeededTest, AFixOfEveryRowTakesTheBrokenEntriesAndNoSoundOne) {
  MakeFiles();
  for (int n = 0; n < 50; ++n) PlantAll(n, true);
  for (int n = 0; n < 12; ++n) PlantAll(n, false);
  // The system's own ways: bare names in the system folders, the Windows folder's variable.
  Plant({kMachine + "\\Uninstall\\ZkSystem", "UninstallString", "notepad \"%1\"", true});
  Plant({kMachine + "\\App Paths\\zkcmd.exe", "", "%SystemRoot%\\system32\\cmd.exe", true});
  Plant({kClasses + "\\Applications\\zkrun.exe\\shell\\open\\command", "",
         "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0", true});

  registry_test::CollectingHost host;
  cleanmanager::RegistryScan scan(Setup(), host);
  cleanmanager::RegistryCategories all;
  all.fill(true);
  scan.Run(all);
  for (const cleanmanager::RegistryFinding& finding : host.findings)
    EXPECT_NE(cleanmanager::FixRegistryTarget(scan, places_, {0, finding}), cleanmanager::RegistryFixResult::kFailed)
        << finding.key << " " << finding.valueName;

  int sound = 0, broken = 0;
  for (const Planted& entry : planted_) {
    (entry.sound ? sound : broken)++;
    if (entry.sound)
      EXPECT_TRUE(Survives(entry)) << "sound entry lost: " << entry.key << " [" << entry.value << "] = " << entry.data;
    else
      EXPECT_FALSE(Survives(entry)) << "broken entry kept: " << entry.key << " [" << entry.value
                                    << "] = " << entry.data;
  }
  EXPECT_GT(sound, 500);
  EXPECT_GT(broken, 100);
}

}  // namespace
