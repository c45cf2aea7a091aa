// The checkers of categories 0 to 7: software entries (uninstall entries, application paths, help
// files, open/save history, shared libraries) and the class registrations below HKEY_CLASSES_ROOT.
#include <string>

#include "cleanmanager/engine/registry_scan.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// The root names are passed to setup_.places->Open and also written into captions before the key
// path.
constexpr std::string_view kMachine = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kClasses = "HKEY_CLASSES_ROOT";
constexpr std::string_view kUser = "HKEY_CURRENT_USER";
constexpr std::string_view kUninstall = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr std::string_view kAppPaths = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
constexpr std::string_view kOpenSaveMru =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
constexpr std::string_view kSharedDlls = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr std::string_view kHelpKeys[] = {"\\SOFTWARE\\Microsoft\\Windows\\Help",
                                          "\\SOFTWARE\\Microsoft\\Windows\\HTML Help"};
// The verbs a cascading verb's SubCommands list names.
constexpr std::string_view kCommandStore =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\CommandStore\\shell";

// Enough to list subkeys and read values; nothing here opens a key for writing.
constexpr REGSAM kRead = KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE;

// A value's text; empty when absent or not text.
std::string ReadText(const sys::RegistryKey& key, std::string_view name) {
  // A key that did not open gives "" without a read; REG_MULTI_SZ, numbers and binary data also
  // count as no text.
  if (!key) return {};
  auto value = key.ReadValue(name);
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return {};
  return sys::RegistryDataText(value->data);
}

bool IsEmptyKey(const sys::RegistryKey& key) {
  // A key whose information cannot be read does not count as empty.
  auto info = key.Info();
  return info && info->values == 0 && info->subKeys == 0;
}

// What a key holds, read once: whether it has values, and its subkeys' names, so that the checks
// open only subkeys that are there.
struct KeyContents {
  // When Info fails, values stays 0 and subKeys empty, so Empty() is true; subkey names are listed
  // only when the count is not zero.
  explicit KeyContents(const sys::RegistryKey& key) {
    auto info = key.Info();
    if (!info) return;
    values = info->values;
    if (info->subKeys) subKeys = key.SubKeyNames();
  }
  // A case-insensitive linear search, as registry key names ignore case.
  bool Has(std::string_view name) const {
    for (const std::string& sub : subKeys)
      if (sys::SameText(sub, name)) return true;
    return false;
  }
  bool Empty() const { return values == 0 && subKeys.empty(); }

  DWORD values = 0;
  std::vector<std::string> subKeys;
};

// A key name that a value may give: no path through other keys.
bool IsKeyName(std::string_view name) { return !name.empty() && name.find('\\') == std::string_view::npos; }

// An empty command line whose key names the object that carries the verb out.
bool DelegatedCommand(const sys::RegistryKey& command, std::string_view text) {
  // Both are needed: an empty command line and a non-empty DelegateExecute value in the Command
  // key.
  return text.empty() && !ReadText(command, "DelegateExecute").empty();
}

// A context-menu handler registered under a name of its own holds its class in its default value.
bool HandlerClassExists(const sys::RegistryKey& classes, const sys::RegistryKey& handlers, const std::string& handler) {
  // A handler key named by its CLSID is tested by the caller; this covers a handler with a name of
  // its own whose default value must be a CLSID present under CLSID.
  std::string id = ReadText(handlers.Open(handler, KEY_QUERY_VALUE), "");
  return IsKeyName(id) && classes.SubKeyExists("CLSID\\" + id);
}

// Example: Joined("\Applications", "x.exe") gives "\Applications\x.exe".
std::string Joined(std::string_view a, std::string_view b) {
  std::string path(a);
  path += '\\';
  path += b;
  return path;
}

}  // namespace

// A verb without a command line that the shell carries out through DDE, a drop target or a command
// handler object, or that opens a submenu whose verbs are there: its own shell key (an empty
// SubCommands), verbs of the command store that SubCommands lists, or the class that
// ExtendedSubCommandsKey names.
bool RegistryScan::VerbRunsOtherwise(const sys::RegistryKey& shell, const std::string& verb) const {
  sys::RegistryKey key = shell.Open(verb, kRead);
  // A verb key that cannot be opened counts as not run otherwise, so the caller reports it.
  if (!key) return false;
  const KeyContents contents(key);
  if (contents.Has("ddeexec") || contents.Has("DropTarget") || key.ValueExists("ExplorerCommandHandler")) return true;
  // SubCommands and ExtendedSubCommandsKey are values, so a verb key without values can have
  // neither.
  if (!contents.values) return false;
  // Each ';'-separated name is trimmed and must be a single key name; the first one found under
  // the command store of either root ends the test, e.g. "Windows.Cut; x" tests "Windows.Cut" then
  // "x".
  auto inCommandStore = [&](const std::string& list) {
    for (std::string_view root : {kMachine, kUser}) {
      sys::RegistryKey store = setup_.places->Open(root, kCommandStore, KEY_QUERY_VALUE);
      if (!store) continue;
      for (const std::string& name : sys::SplitText(list, ';'))
        if (std::string trimmed = sys::Trim(name); IsKeyName(trimmed) && store.SubKeyExists(trimmed)) return true;
    }
    return false;
  };
  if (key.ValueExists("SubCommands")) {
    std::string list = ReadText(key, "SubCommands");
    // An empty SubCommands means the submenu's verbs sit in the verb's own shell subkey.
    if (list.empty() ? contents.Has("shell") : inCommandStore(list)) return true;
  }
  std::string menu = ReadText(key, "ExtendedSubCommandsKey");
  // A leading backslash is refused so that the name cannot start with an extra separator; the
  // class is opened below HKEY_CLASSES_ROOT.
  return !menu.empty() && menu.front() != '\\' && setup_.places->Open(kClasses, "\\" + menu, KEY_QUERY_VALUE);
}

// ---- category 0 ----

void RegistryScan::CheckUninstallEntries(bool checked) {
  // An unchecked category is skipped without opening anything.
  if (!checked) return;
  sys::RegistryKey list = setup_.places->Open(kMachine, kUninstall, kRead);
  if (!list) return;
  for (const std::string& name : list.SubKeyNames()) {
    CheckUninstallEntry(list, name);
    // ItemStep returning false ends the whole walk at once.
    if (!ItemStep()) return;
  }
}

void RegistryScan::CheckUninstallEntry(const sys::RegistryKey& list, const std::string& name) {
  sys::RegistryKey entry = list.Open(name, KEY_QUERY_VALUE);
  if (!entry) return;
  std::string command = ReadText(entry, "UninstallString");
  if (command.empty()) command = ReadText(entry, "QuietUninstallString");
  std::string file;
  if (BadFile(command, file)) {
    // The caption tells an empty command (message 47) from a command whose file BadFile judged
    // bad, which it names.
    std::string caption = command.empty() ? Message(47) : Message(48) + ": " + file;
    Add(0, std::move(caption), kMachine, Joined(kUninstall, name), "UninstallString", command);
  }
}

// ---- category 1 ----

void RegistryScan::CheckApplicationPaths(bool checked) {
  if (!checked) return;
  if (sys::RegistryKey list = setup_.places->Open(kMachine, kAppPaths, kRead)) {
    for (const std::string& name : list.SubKeyNames()) {
      CheckAppPath(list, name);
      if (!ItemStep()) return;
    }
  }
  sys::RegistryKey applications = setup_.places->Open(kClasses, "\\Applications", kRead);
  if (!applications) return;
  // Only applications with a shell key count as items; ItemStep runs only when CheckApplication
  // returns true.
  for (const std::string& name : applications.SubKeyNames())
    if (CheckApplication(applications, name) && !ItemStep()) return;
}

void RegistryScan::CheckAppPath(const sys::RegistryKey& list, const std::string& name) {
  // An App Paths entry's command is its key's default value.
  std::string command = ReadText(list.Open(name, KEY_QUERY_VALUE), "");
  std::string file;
  if (BadFile(command, file)) {
    std::string caption = command.empty() ? Message(50) : Message(48) + ": " + file;
    Add(1, std::move(caption), kMachine, Joined(kAppPaths, name), DefaultLabel(), command);
  }
}

bool RegistryScan::CheckApplication(const sys::RegistryKey& applications, const std::string& name) {
  sys::RegistryKey shell = applications.Open(name + "\\shell", kRead);
  if (!shell) return false;
  std::string shellPath = "\\Applications\\" + name + "\\shell";
  std::vector<std::string> verbs = shell.SubKeyNames();
  // A shell key without verbs is reported once and the loop below has nothing to do.
  if (verbs.empty()) Add(1, Message(53) + ": " + std::string(kClasses) + shellPath, kClasses, shellPath, "", "");
  for (const std::string& verb : verbs) {
    std::string verbPath = Joined(shellPath, verb);
    // A verb without a Command key is reported only when VerbRunsOtherwise finds no other way for
    // it to run.
    if (sys::RegistryKey command = shell.Open(verb + "\\Command", KEY_QUERY_VALUE)) {
      std::string text = ReadText(command, "");
      std::string file;
      if (!DelegatedCommand(command, text) && BadFile(text, file)) {
        std::string caption = text.empty() ? Message(51) : Message(48) + ": " + file;
        Add(1, std::move(caption), kClasses, verbPath + "\\Command", DefaultLabel(), text);
      }
    } else if (!VerbRunsOtherwise(shell, verb)) {
      Add(1, Message(52) + " Command", kClasses, verbPath, DefaultLabel(), "");
    }
  }
  return true;
}

// ---- category 5 ----

void RegistryScan::CheckHelpFiles(bool checked) {
  if (!checked) return;
  for (std::string_view path : kHelpKeys) {
    sys::RegistryKey key = setup_.places->Open(kMachine, path, KEY_QUERY_VALUE);
    if (!key) continue;
    for (const std::string& name : key.ValueNames()) {
      // The unnamed default value names no help file.
      if (name.empty()) continue;
      CheckHelpFile(key, path, name);
      if (!ItemStep()) return;
    }
  }
}

void RegistryScan::CheckHelpFile(const sys::RegistryKey& key, std::string_view path, const std::string& name) {
  // The names were listed before the walk, so a value deleted since is passed over.
  if (!key.ValueExists(name)) return;
  std::string folder = ReadText(key, name);
  std::string helpFile = folder;
  while (!helpFile.empty() && helpFile.back() == '\\') helpFile.pop_back();
  helpFile += "\\" + name;
  std::string file;
  if (!shared::CommandFileExists(helpFile, setup_.folders, file))
    Add(5, Message(69) + ": " + file, kMachine, std::string(path), name, folder, name);
}

// ---- category 6 ----

void RegistryScan::CheckOpenSaveLists(bool checked) {
  if (!checked) return;
  sys::RegistryKey lists = setup_.places->Open(kUser, kOpenSaveMru, kRead);
  if (!lists) return;
  for (const std::string& extension : lists.SubKeyNames()) {
    CheckOpenSaveList(lists, extension);
    if (!ItemStep()) return;
  }
}

void RegistryScan::CheckOpenSaveList(const sys::RegistryKey& lists, const std::string& extension) {
  sys::RegistryKey list = lists.Open(extension, KEY_QUERY_VALUE);
  if (!list) return;
  for (const std::string& name : list.ValueNames()) CheckOpenSaveValue(list, extension, name);
}

void RegistryScan::CheckOpenSaveValue(const sys::RegistryKey& list, const std::string& extension,
                                      const std::string& name) {
  // The MRUList value holds the order of the others, not a file.
  if (name.empty() || sys::SameText(name, "mrulist") || !list.ValueExists(name)) return;
  std::string data = ReadText(list, name);
  std::string file;
  if (!shared::CommandFileExists(data, setup_.folders, file))
    Add(6, Message(70) + ": " + file, kUser, Joined(kOpenSaveMru, extension), name, data, name);
}

// ---- category 7 ----

void RegistryScan::CheckSharedDlls(bool checked) {
  if (!checked) return;
  sys::RegistryKey key = setup_.places->Open(kMachine, kSharedDlls, KEY_QUERY_VALUE);
  if (!key) return;
  for (const std::string& name : key.ValueNames()) {
    if (name.empty()) continue;
    CheckSharedDll(name);
    if (!ItemStep()) return;
  }
}

void RegistryScan::CheckSharedDll(const std::string& name) {
  // The name is the library's path as it stands: "c:\\a,b\\x.dll" is no command to be cut. Installers
  // count shared folders there too.
  std::string file;
  // Reported only when the path is missing and what it gives is not a folder on a fixed drive.
  if (!shared::FilePathExists(name, file) && !shared::IsFixedDriveFolder(file))
    Add(7, Message(70) + ": " + file, kMachine, std::string(kSharedDlls), name, Message(71), name);
}

// ---- category 2 ----

void RegistryScan::CheckClassIds(bool checked) {
  if (!checked) return;
  // The classes root is opened with an empty path; a missing CLSID key ends the category.
  sys::RegistryKey classes = setup_.places->Open(kClasses, "", kRead);
  sys::RegistryKey ids = classes ? classes.Open("CLSID", kRead) : sys::RegistryKey();
  if (!ids) return;
  for (const std::string& name : ids.SubKeyNames()) {
    CheckClassId(classes, name);
    if (!ItemStep()) return;
  }
}

void RegistryScan::CheckClassId(const sys::RegistryKey& classes, const std::string& id) {
  sys::RegistryKey entry = classes.Open("CLSID\\" + id, kRead);
  if (!entry) return;
  const std::string base = "\\CLSID\\" + id;
  const KeyContents contents(entry);
  // A class with only values has nothing the checks below read.
  if (contents.subKeys.empty()) return;
  std::string file;
  // The three lambdas share file and open a subkey only when contents lists it, so no open is
  // tried for a subkey that is not there.
  auto server = [&](const char* sub) {
    if (!contents.Has(sub)) return;
    sys::RegistryKey key = entry.Open(sub, KEY_QUERY_VALUE);
    if (!key) return;
    std::string d = ReadText(key, "");
    if (BadFile(d, file))
      Add(2, d.empty() ? Message(51) + " ActiveX,COM" : Message(48) + ": " + file, kClasses, Joined(base, sub),
          DefaultLabel(), d);
  };
  auto programId = [&](const char* sub) {
    if (!contents.Has(sub)) return;
    sys::RegistryKey key = entry.Open(sub, KEY_QUERY_VALUE);
    if (!key) return;
    std::string p = ReadText(key, "");
    // An empty ProgID is reported as empty; a non-empty one must name a key directly below the
    // classes root.
    if (p.empty())
      Add(2, Message(54) + " " + sub, kClasses, Joined(base, sub), DefaultLabel(), p);
    else if (!classes.SubKeyExists(p))
      Add(2, Message(55) + ": " + std::string(kClasses) + "\\" + p, kClasses, Joined(base, sub), DefaultLabel(), p);
  };
  auto icon = [&](const char* sub) {
    if (!contents.Has(sub)) return;
    sys::RegistryKey key = entry.Open(sub, KEY_QUERY_VALUE);
    if (!key) return;
    std::string d = ReadText(key, "");
    if (BadFile(d, file))
      Add(2, d.empty() ? Message(56) : Message(57) + ": " + file, kClasses, Joined(base, sub), DefaultLabel(), d);
  };

  // The order of these checks is the order in which the class's rows are added.
  server("InprocServer32");
  programId("ProgID");
  programId("VersionIndependentProgId");
  icon("ToolboxBitmap32");
  server("InprocServer");
  // A non-empty TypeLib value must name a subkey of TypeLib.
  if (sys::RegistryKey key = contents.Has("TypeLib") ? entry.Open("TypeLib", KEY_QUERY_VALUE) : sys::RegistryKey()) {
    std::string t = ReadText(key, "");
    if (t.empty())
      Add(2, Message(51) + " TypeLib", kClasses, base + "\\TypeLib", DefaultLabel(), t);
    else if (!classes.SubKeyExists("TypeLib\\" + t))
      Add(2, Message(58) + ": " + std::string(kClasses) + "\\TypeLib\\" + t, kClasses, base + "\\TypeLib",
          DefaultLabel(), t);
  }
  sys::RegistryKey handlers =
      contents.Has("ShellEx") ? entry.Open("ShellEx\\ContextMenuHandlers", kRead) : sys::RegistryKey();
  if (handlers) {
    // A handler passes when its key name is a known CLSID or its default value names one.
    for (const std::string& handler : handlers.SubKeyNames())
      if (!classes.SubKeyExists("CLSID\\" + handler) && !HandlerClassExists(classes, handlers, handler))
        Add(2, Message(59) + ": " + std::string(kClasses) + "\\CLSID\\" + handler, kClasses,
            base + "\\ShellEx\\ContextMenuHandlers\\" + handler, "", "");
  }
  icon("DefaultIcon");
}

// ---- category 3 ----

void RegistryScan::CheckFileTypes(bool checked) {
  if (!checked) return;
  sys::RegistryKey classes = setup_.places->Open(kClasses, "", kRead);
  if (!classes) return;
  for (const std::string& name : classes.SubKeyNames()) {
    // The 32-bit view of the classes is no file type: its CLSID key holds the 32-bit registrations.
    if (!sys::SameText(name, "Wow6432Node")) CheckFileType(classes, name);
    if (!ItemStep()) return;
  }
}

void RegistryScan::CheckFileType(const sys::RegistryKey& classes, const std::string& name) {
  sys::RegistryKey entry = classes.Open(name, kRead);
  if (!entry) return;
  const std::string base = "\\" + name;
  const KeyContents contents(entry);
  // Only keys starting with '.' are extensions, whose default value names the class.
  if (!name.empty() && name[0] == '.') {
    std::string cls = contents.values ? ReadText(entry, "") : std::string();
    if (cls.empty()) {
      if (contents.Empty())
        Add(3, "Ключ " + std::string(kClasses) + base + " пуст", kClasses, base, DefaultLabel(), cls);
    } else if (!classes.SubKeyExists(cls)) {
      // Only the class name goes from a file type that holds anything besides it.
      bool holdsMore = contents.values > 1 || !contents.subKeys.empty();
      Add(3, Message(62) + " " + std::string(kClasses) + "\\" + cls, kClasses, base, DefaultLabel(), cls, "",
          holdsMore);
    }
  }
  // The extension checks above have run; the checks below need subkeys.
  if (contents.subKeys.empty()) return;
  if (sys::RegistryKey key = contents.Has("CurVer") ? entry.Open("CurVer", KEY_QUERY_VALUE) : sys::RegistryKey()) {
    std::string v = ReadText(key, "");
    if (v.empty())
      Add(3, Message(54) + " CurVer", kClasses, base + "\\CurVer", DefaultLabel(), v);
    else if (!classes.SubKeyExists(v))
      Add(3, Message(55) + ": " + std::string(kClasses) + "\\" + v, kClasses, base + "\\CurVer", DefaultLabel(), v);
  }
  if (sys::RegistryKey key = contents.Has("CLSID") ? entry.Open("CLSID", kRead) : sys::RegistryKey()) {
    std::string c = ReadText(key, "");
    if (c.empty() || !classes.SubKeyExists("CLSID\\" + c)) {
      // An empty CLSID key gets the "empty key" caption; a CLSID key with an empty value but other
      // contents gets message 62 like a missing class.
      std::string caption = c.empty() && IsEmptyKey(key) ? "Ключ " + std::string(kClasses) + base + "\\CLSID" + " пуст"
                                                         : Message(62) + " " + std::string(kClasses) + "\\CLSID\\" + c;
      Add(3, std::move(caption), kClasses, base + "\\CLSID", DefaultLabel(), c);
    }
  }
  if (sys::RegistryKey key =
          contents.Has("DefaultIcon") ? entry.Open("DefaultIcon", KEY_QUERY_VALUE) : sys::RegistryKey()) {
    std::string d = ReadText(key, "");
    std::string file;
    // An empty default icon and one naming a missing file get different captions.
    if (BadFile(d, file))
      Add(3, d.empty() ? Message(63) : Message(64) + ": " + file, kClasses, base + "\\DefaultIcon", DefaultLabel(), d);
  }
  if (contents.Has("shell")) CheckShellVerbs(entry, name);
}

void RegistryScan::CheckShellVerbs(const sys::RegistryKey& entry, const std::string& name) {
  sys::RegistryKey shell = entry.Open("shell", kRead);
  if (!shell) return;
  const std::string shellPath = "\\" + name + "\\shell";
  std::vector<std::string> verbs = shell.SubKeyNames();
  // A shell key without verbs is one row, and there is nothing more to check.
  if (verbs.empty()) {
    Add(3, Message(67) + ": " + std::string(kClasses) + shellPath, kClasses, shellPath, "", "");
    return;
  }
  for (const std::string& verb : verbs) {
    std::string verbPath = Joined(shellPath, verb);
    if (sys::RegistryKey command = shell.Open(verb + "\\Command", KEY_QUERY_VALUE)) {
      std::string d = ReadText(command, "");
      std::string file;
      // A delegated command is not judged; an empty or bad one is reported at the verb's key path.
      if (!DelegatedCommand(command, d) && BadFile(d, file))
        Add(3, d.empty() ? Message(51) : Message(65) + ": " + file, kClasses, verbPath, DefaultLabel(), d);
    } else if (!VerbRunsOtherwise(shell, verb)) {
      Add(3, Message(66) + " " + verb, kClasses, verbPath, "", "");
    }
  }
}

// ---- category 4 ----

void RegistryScan::CheckTypeLibraries(bool checked) {
  if (!checked) return;
  sys::RegistryKey classes = setup_.places->Open(kClasses, "", kRead);
  if (!classes) return;
  if (sys::RegistryKey libraries = classes.Open("TypeLib", kRead)) {
    for (const std::string& id : libraries.SubKeyNames()) {
      CheckTypeLibrary(libraries, id);
      if (!ItemStep()) return;
    }
  }
  if (sys::RegistryKey interfaces = classes.Open("Interface", kRead)) {
    for (const std::string& id : interfaces.SubKeyNames()) {
      CheckInterface(classes, interfaces, id);
      if (!ItemStep()) return;
    }
  }
}

void RegistryScan::CheckTypeLibrary(const sys::RegistryKey& libraries, const std::string& id) {
  sys::RegistryKey library = libraries.Open(id, kRead);
  if (!library) return;
  for (const std::string& version : library.SubKeyNames()) {
    // Only an empty or unreadable HELPDIR value is reported; the folder it names is not checked.
    sys::RegistryKey help = library.Open(version + "\\HELPDIR", KEY_QUERY_VALUE);
    if (help && ReadText(help, "").empty())
      Add(4, Message(60), kClasses, "\\TypeLib\\" + id + "\\" + version + "\\HELPDIR", DefaultLabel(), "");
  }
}

void RegistryScan::CheckInterface(const sys::RegistryKey& classes, const sys::RegistryKey& interfaces,
                                  const std::string& id) {
  // An interface without a TypeLib subkey is passed over; a present one must name a subkey of
  // TypeLib.
  sys::RegistryKey key = interfaces.Open(id + "\\TypeLib", KEY_QUERY_VALUE);
  if (!key) return;
  std::string t = ReadText(key, "");
  if (t.empty())
    Add(4, Message(60), kClasses, "\\Interface\\" + id + "\\TypeLib", DefaultLabel(), t);
  else if (!classes.SubKeyExists("TypeLib\\" + t))
    Add(4, Message(61) + ": " + std::string(kClasses) + "\\TypeLib\\" + t, kClasses, "\\Interface\\" + id + "\\TypeLib",
        DefaultLabel(), t);
}

}  // namespace cleanmanager
