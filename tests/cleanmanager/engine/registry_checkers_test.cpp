// The eight checkers against entries planted in the registry: what is broken is listed with its key
// path and caption, what is sound is not.
#include <gtest/gtest.h>

#include "cleanmanager/engine/registry_scan_fixture.h"
#include "sys/files.h"

namespace {

using registry_test::Keys;
using registry_test::Sorted;
using Strings = std::vector<std::string>;

// Adds nothing to RegistryScanTest. Each test plants keys and values with the fixture's helpers,
// then calls Scan(n) and compares the rows that come back; every row of Scan(n) carries category
// n.
class RegistryCheckersTest : public registry_test::RegistryScanTest {};

// The full path, root name included, is what each expected row is checked against, since a row
// keeps its root and the rest of its key separately (see the loop at the end of the test below).
const std::string kUninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::string kAppPaths = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";

// Six uninstall entries, one case each. Only Gone (missing program), NoCommand (no command at all)
// and Quiet (empty ordinary command, missing quiet one) are expected back. Good, Inf and Network
// must give no row.
TEST_F(RegistryCheckersTest, UninstallEntries) {
  std::string present = File("present.exe");
  SetString(kUninstall + "\\Good", "UninstallString", "\"" + present + "\" /uninstall");
  // The missing program is followed by an argument. The caption checked below holds the path
  // alone, so the checker has to cut " /silent" off before looking for the file.
  SetString(kUninstall + "\\Gone", "UninstallString", Missing("gone\\unins000.exe") + " /silent");
  MakeKey(kUninstall + "\\NoCommand");
  SetString(kUninstall + "\\NoCommand", "DisplayName", "Nothing to run");
  // An empty ordinary command does not count as defined: the checker falls back to
  // QuietUninstallString and reports that path instead.
  SetString(kUninstall + "\\Quiet", "UninstallString", "");
  SetString(kUninstall + "\\Quiet", "QuietUninstallString", Missing("quiet.exe"));
  // Gives no row: the command begins with a bare program name and not a path in the temp folder.
  SetString(kUninstall + "\\Inf", "UninstallString",
            "rundll32.exe setupapi.dll,InstallHinfSection DefaultUninstall 132 x.inf");
  // Gives no row although the server does not exist: a path on a network share is not looked for.
  SetString(kUninstall + "\\Network", "UninstallString", "\\\\server\\share\\setup.exe");

  // ASSERT_EQ compares in order, not sorted. The rows are expected in the subkeys' alphabetical
  // order (Gone, NoCommand, Quiet), and the found[i] checks below rely on that order.
  auto found = Scan(0);
  ASSERT_EQ(Keys(found), (Strings{kUninstall + "\\Gone", kUninstall + "\\NoCommand", kUninstall + "\\Quiet"}));
  EXPECT_EQ(found[0].caption, "Specified path is not found: " + Missing("gone\\unins000.exe"));
  EXPECT_EQ(found[0].value, "UninstallString");
  // The decision names the whole uninstall key, not just the value that failed.
  EXPECT_EQ(found[0].decision, "Delete key " + kUninstall + "\\Gone");
  EXPECT_EQ(found[1].caption, "Command is specified for unistall application not defined");
  // found[1] is NoCommand: with no command to show, its data stays empty.
  EXPECT_EQ(found[1].data, "");
  // The quiet command shows as data under the name of the ordinary one.
  EXPECT_EQ(found[2].value, "UninstallString");
  EXPECT_EQ(found[2].data, Missing("quiet.exe"));
  // Every uninstall row is in category 0 and is checked by default. Its root is split off as the
  // bare hive name, and key holds the rest of the path.
  for (const auto& finding : found) {
    EXPECT_EQ(finding.category, 0);
    EXPECT_TRUE(finding.checked);
    EXPECT_EQ(finding.root, "HKEY_LOCAL_MACHINE");
  }
}

// Checker 1 covers two places: App Paths, where the unnamed value names the program, and the shell
// verbs under HKEY_CLASSES_ROOT\Applications.
TEST_F(RegistryCheckersTest, ApplicationPathsAndShellCommands) {
  std::string present = File("tool.exe");
  SetString(kAppPaths + "\\tool.exe", "", present);
  SetString(kAppPaths + "\\tool.exe", "Path", temp_.Path());
  SetString(kAppPaths + "\\gone.exe", "", Missing("gone.exe"));
  // A Path value but no unnamed value: reported as an application path that is not defined.
  SetString(kAppPaths + "\\empty.exe", "Path", temp_.Path());
  SetString(kAppPaths + "\\notepad.exe", "", "notepad");  // a bare name found in the Windows folder
  const std::string apps = "HKEY_CLASSES_ROOT\\Applications";
  // Only the quoted program is checked; the "%1" argument after it is ignored.
  SetString(apps + "\\good.exe\\shell\\open\\Command", "", "\"" + present + "\" \"%1\"");
  SetString(apps + "\\broken.exe\\shell\\open\\Command", "", Missing("broken.exe") + " %1");
  // An empty command on a second verb of the same application gives its own row, apart from the
  // missing program under open.
  SetString(apps + "\\broken.exe\\shell\\edit\\Command", "", "");
  // A shell key with no verbs is reported on the shell key itself, with an empty value name.
  MakeKey(apps + "\\noverbs.exe\\shell");
  // A verb with no Command subkey is reported on the verb key.
  MakeKey(apps + "\\nocommand.exe\\shell\\print");
  MakeKey(apps + "\\noshell.exe");  // no shell key: passed over
  // Verbs the shell carries out without a command line: through DDE, a drop target, a handler.
  SetString(apps + "\\dde.exe\\shell\\open\\ddeexec", "", "[open(\"%1\")]");
  // The Command key holds only DelegateExecute and no unnamed command, and it still gives no row.
  SetString(apps + "\\delegated.exe\\shell\\open\\Command", "DelegateExecute",
            "{00000000-0000-0000-0000-0000000000aa}");

  // Both sides are sorted because the test does not fix the order between the App Paths rows and
  // the Applications rows.
  auto found = Scan(1);
  ASSERT_EQ(Sorted(Keys(found)),
            Sorted((Strings{kAppPaths + "\\gone.exe", kAppPaths + "\\empty.exe",
                            apps + "\\broken.exe\\shell\\open\\Command", apps + "\\broken.exe\\shell\\edit\\Command",
                            apps + "\\noverbs.exe\\shell", apps + "\\nocommand.exe\\shell\\print"})));
  // The ASSERT above proves that every key looked up below is present, so no lookup creates a null
  // entry. The pointers stay valid because found is not changed afterwards.
  std::map<std::string, const cleanmanager::RegistryFinding*> byKey;
  for (const auto& finding : found) byKey[finding.root + finding.key] = &finding;
  EXPECT_EQ(byKey[kAppPaths + "\\gone.exe"]->caption, "Specified path is not found: " + Missing("gone.exe"));
  // The unnamed value is shown by the label "(Default)".
  EXPECT_EQ(byKey[kAppPaths + "\\gone.exe"]->value, "(Default)");
  EXPECT_EQ(byKey[kAppPaths + "\\empty.exe"]->caption, "Don't define application path");
  EXPECT_EQ(byKey[apps + "\\broken.exe\\shell\\edit\\Command"]->caption, "Command is not specified");
  EXPECT_EQ(byKey[apps + "\\noverbs.exe\\shell"]->caption, "Key is empty: " + apps + "\\noverbs.exe\\shell");
  EXPECT_EQ(byKey[apps + "\\noverbs.exe\\shell"]->value, "");
  EXPECT_EQ(byKey[apps + "\\nocommand.exe\\shell\\print"]->caption, "SubKey Command is not specified Command");
}

// Checkers 5, 6 and 7 run one after another on the same fixture, each on its own group of planted
// entries.
TEST_F(RegistryCheckersTest, HelpFilesOpenSaveListsAndSharedLibraries) {
  // Creating the file makes the present.hlp entry sound.
  File("help\\present.hlp");
  const std::string help = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Help";
  const std::string htmlHelp = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\HTML Help";
  // The unnamed value of the Help key is not taken as a help file entry, so it gives no row.
  SetString(help, "", "not a help file");
  SetString(help, "present.hlp", temp_.Path() + "\\help\\");  // folder with its backslash
  // The folder has no trailing backslash. The checker still joins folder and value name with one,
  // as the expected caption help\gone.hlp shows.
  SetString(help, "gone.hlp", temp_.Path() + "\\help");
  // The .chm file is never created, so the HTML Help key gives the second row.
  SetString(htmlHelp, "gone.chm", temp_.Path());

  auto helpRows = Scan(5);
  ASSERT_EQ(Keys(helpRows), (Strings{help, htmlHelp}));
  EXPECT_EQ(helpRows[0].value, "gone.hlp");
  // For a help file both value and valueName are the value's own name.
  EXPECT_EQ(helpRows[0].valueName, "gone.hlp");
  EXPECT_EQ(helpRows[0].caption, "Specified help file is not found: " + Missing("help\\gone.hlp"));
  // Only the value is removed; the Help key and its other values stay.
  EXPECT_EQ(helpRows[0].decision, "Remove value " + help + "\\gone.hlp");

  const std::string mru =
      "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";
  std::string doc = File("doc.txt");
  // Of the txt list only b gives a row. The existing a, the empty c, the MRUList bookkeeping value
  // and the unnamed value all pass.
  SetString(mru + "\\txt", "a", doc);
  SetString(mru + "\\txt", "b", Missing("old.txt"));
  SetString(mru + "\\txt", "c", "");
  SetString(mru + "\\txt", "MRUList", "bac");
  SetString(mru + "\\txt", "", Missing("default.txt"));
  // The MRUList name in mixed case, with data that is no path, gives no row for the * list.
  SetString(mru + "\\*", "MrUlIsT", "zz");
  SetString(mru, "direct", Missing("direct.txt"));  // values in the list key itself are not examined
  auto mruRows = Scan(6);
  ASSERT_EQ(Keys(mruRows), (Strings{mru + "\\txt"}));
  EXPECT_EQ(mruRows[0].value, "b");
  EXPECT_EQ(mruRows[0].caption, "Specified file is not found: " + Missing("old.txt"));
  EXPECT_EQ(mruRows[0].decision, "Remove value " + mru + "\\txt\\b");

  const std::string dlls = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
  std::string dll = File("shared.dll");
  // The value name is the DLL path and the DWORD is its count. This file exists, so it gives no
  // row.
  SetDword(dlls, dll, 1);
  SetDword(dlls, File("a,b\\shared;2.dll"), 1);  // a name is the path as it stands
  SetDword(dlls, temp_.Path() + "\\Gone\\Shared.DLL", 3);
  // An empty name with a zero count gives no row.
  SetDword(dlls, "", 0);
  auto dllRows = Scan(7);
  ASSERT_EQ(Keys(dllRows), (Strings{dlls}));
  // The caption shows the file as the checks read it; the value is the name as it stands.
  EXPECT_EQ(dllRows[0].caption, "Specified file is not found: " + Missing("gone\\shared.dll"));
  EXPECT_EQ(dllRows[0].value, temp_.Path() + "\\Gone\\Shared.DLL");
  EXPECT_EQ(dllRows[0].valueName, dllRows[0].value);
  EXPECT_EQ(dllRows[0].data, "Was not checked");
  // The category on the row matches the number passed to Scan.
  EXPECT_EQ(dllRows[0].category, 7);
}

// The good identifier sets one of each subkey kind, all resolving. The bad one breaks each kind
// once. badIcon holds only a missing icon.
TEST_F(RegistryCheckersTest, ClassIdentifiers) {
  const std::string clsid = "HKEY_CLASSES_ROOT\\CLSID";
  std::string server = File("server.dll");
  std::string icon = File("icon.ico");
  // These keys exist so that the good identifier's ProgID and TypeLib references resolve.
  MakeKey("HKEY_CLASSES_ROOT\\Good.Class");
  MakeKey("HKEY_CLASSES_ROOT\\TypeLib\\{11111111-0000-0000-0000-000000000001}");
  const std::string good = clsid + "\\{00000000-0000-0000-0000-00000000000a}";
  SetString(good + "\\InprocServer32", "", server);
  SetString(good + "\\ProgID", "", "Good.Class");
  // Data of the form "path,index": only the path before the comma is looked for.
  SetString(good + "\\ToolboxBitmap32", "", server + ",1");
  SetString(good + "\\TypeLib", "", "{11111111-0000-0000-0000-000000000001}");
  // A "%1" placeholder as the icon gives no row.
  SetString(good + "\\DefaultIcon", "", "%1");
  // A context menu handler named by an identifier that exists under CLSID (next line) is sound.
  MakeKey(good + "\\ShellEx\\ContextMenuHandlers\\{00000000-0000-0000-0000-00000000000b}");
  MakeKey(clsid + "\\{00000000-0000-0000-0000-00000000000b}");

  const std::string bad = clsid + "\\{00000000-0000-0000-0000-00000000000c}";
  SetString(bad + "\\InprocServer32", "", Missing("gone.dll"));
  SetString(bad + "\\ProgID", "", "Missing.Class");
  // An empty VersionIndependentProgId is reported as a subkey that is not specified, rather than
  // one that is missing.
  SetString(bad + "\\VersionIndependentProgId", "", "");
  SetString(bad + "\\ToolboxBitmap32", "", "");
  // An empty InprocServer gets its own caption, which differs from the one for a missing
  // InprocServer32 server.
  SetString(bad + "\\InprocServer", "", "");
  SetString(bad + "\\TypeLib", "", "{99999999-0000-0000-0000-000000000009}");
  MakeKey(bad + "\\ShellEx\\ContextMenuHandlers\\FriendlyName");
  SetString(bad + "\\DefaultIcon", "", icon + ",0");  // sound: only the part before the comma counts
  const std::string badIcon = clsid + "\\{00000000-0000-0000-0000-00000000000d}";
  SetString(badIcon + "\\DefaultIcon", "", Missing("gone.ico") + ",0");

  // Compared in order. Within one identifier the rows come in the order its subkeys are examined
  // (InprocServer32 through ShellEx), not alphabetically. Then badIcon follows. The bad
  // identifier's own DefaultIcon gives no row.
  auto found = Scan(2);
  ASSERT_EQ(Keys(found), (Strings{bad + "\\InprocServer32", bad + "\\ProgID", bad + "\\VersionIndependentProgId",
                                  bad + "\\ToolboxBitmap32", bad + "\\InprocServer", bad + "\\TypeLib",
                                  bad + "\\ShellEx\\ContextMenuHandlers\\FriendlyName", badIcon + "\\DefaultIcon"}));
  EXPECT_EQ(found[0].caption, "Specified path is not found: " + Missing("gone.dll"));
  // A ProgID names a key directly under HKEY_CLASSES_ROOT.
  EXPECT_EQ(found[1].caption, "Specified subkey is not found: HKEY_CLASSES_ROOT\\Missing.Class");
  EXPECT_EQ(found[2].caption, "SubKey is not specified VersionIndependentProgId");
  EXPECT_EQ(found[3].caption, "Icon path is not specified");
  EXPECT_EQ(found[4].caption, "Command is not specified ActiveX,COM");
  EXPECT_EQ(found[5].caption,
            "Specified TypeLib key is not found: HKEY_CLASSES_ROOT\\TypeLib\\{99999999-0000-0000-0000-000000000009}");
  EXPECT_EQ(found[6].caption, "Specified CLSID key is not found: HKEY_CLASSES_ROOT\\CLSID\\FriendlyName");
  EXPECT_EQ(found[6].value, "");
  EXPECT_EQ(found[7].caption, "Specified icon file is not found: " + Missing("gone.ico"));
  // The decision deletes only the DefaultIcon subkey, not the class identifier.
  EXPECT_EQ(found[7].decision, "Delete key " + badIcon + "\\DefaultIcon");
}

// Checker 3 follows extensions to the classes they name and checks each class's CurVer, CLSID,
// DefaultIcon and shell verbs. Good.File passes every check.
TEST_F(RegistryCheckersTest, FileTypesAndTheirClasses) {
  const std::string root = "HKEY_CLASSES_ROOT";
  std::string program = File("viewer.exe");
  SetString(root + "\\.good", "", "Good.File");
  SetString(root + "\\Good.File\\DefaultIcon", "", program + ",0");
  SetString(root + "\\Good.File\\shell\\open\\command", "", "\"" + program + "\" \"%1\"");
  // A CurVer naming its own class is sound, because that key exists.
  SetString(root + "\\Good.File\\CurVer", "", "Good.File");
  MakeKey(root + "\\.emptyok\\OpenWithProgids");  // empty default but a subkey: fine
  // An extension with neither an unnamed value nor subkeys is reported as an empty key.
  MakeKey(root + "\\.xyz");
  SetString(root + "\\.orphan", "", "Missing.File");
  SetString(root + "\\Bad.File\\CurVer", "", "Bad.File.2");
  // An empty CLSID subkey under a class is reported as empty.
  MakeKey(root + "\\Bad.File\\CLSID");
  SetString(root + "\\Bad.File\\DefaultIcon", "", Missing("bad.ico") + ",0");
  // The missing program is reported on the verb key shell\open, not on its command subkey.
  SetString(root + "\\Bad.File\\shell\\open\\command", "", Missing("bad.exe") + " \"%1\"");
  MakeKey(root + "\\Bad.File\\shell\\edit");
  MakeKey(root + "\\NoVerbs.File\\shell");
  // The CLSID value names an identifier that has no key under HKEY_CLASSES_ROOT\CLSID.
  SetString(root + "\\Ref.File\\CLSID", "", "{00000000-0000-0000-0000-0000000000ff}");
  // Sound: a verb through DDE, one through a drop target, one through a handler object, a command
  // whose folder holds a comma, and the 32-bit view of the classes (no file type).
  SetString(root + "\\Folder\\shell\\open\\ddeexec", "", "[ViewFolder(%l, %I, %S)]");
  SetString(root + "\\Folder\\shell\\explore\\DropTarget", "CLSID", "{00000000-0000-0000-0000-0000000000ab}");
  SetString(root + "\\Folder\\shell\\find", "ExplorerCommandHandler", "{00000000-0000-0000-0000-0000000000ac}");
  SetString(root + "\\Folder\\shell\\opennew\\command", "DelegateExecute", "{00000000-0000-0000-0000-0000000000ad}");
  // A command is not cut at a comma, unlike icon data. The program a,b\viewer.exe exists, so this
  // verb gives no row.
  std::string commaProgram = File("a,b\\viewer.exe");
  SetString(root + "\\Good.File\\shell\\edit\\command", "", commaProgram + " %1");
  MakeKey(root + "\\Wow6432Node\\CLSID");

  // Both sides are sorted because the test does not fix the order of the rows.
  auto found = Scan(3);
  ASSERT_EQ(Sorted(Keys(found)), Sorted((Strings{root + "\\.xyz", root + "\\.orphan", root + "\\Bad.File\\CurVer",
                                                 root + "\\Bad.File\\CLSID", root + "\\Bad.File\\DefaultIcon",
                                                 root + "\\Bad.File\\shell\\open", root + "\\Bad.File\\shell\\edit",
                                                 root + "\\NoVerbs.File\\shell", root + "\\Ref.File\\CLSID"})));
  // Maps root plus key to caption. A key without a row reads as an empty caption and fails its
  // comparison.
  std::map<std::string, std::string> captions;
  for (const auto& finding : found) captions[finding.root + finding.key] = finding.caption;
  EXPECT_EQ(captions[root + "\\.xyz"], "Ключ HKEY_CLASSES_ROOT\\.xyz пуст");
  EXPECT_EQ(captions[root + "\\.orphan"], "Parametr refer to to missing key HKEY_CLASSES_ROOT\\Missing.File");
  EXPECT_EQ(captions[root + "\\Bad.File\\CurVer"], "Specified subkey is not found: HKEY_CLASSES_ROOT\\Bad.File.2");
  EXPECT_EQ(captions[root + "\\Bad.File\\CLSID"], "Ключ HKEY_CLASSES_ROOT\\Bad.File\\CLSID пуст");
  EXPECT_EQ(captions[root + "\\Bad.File\\DefaultIcon"], "Icon file not found: " + Missing("bad.ico"));
  EXPECT_EQ(captions[root + "\\Bad.File\\shell\\open"], "Source file is not found: " + Missing("bad.exe"));
  EXPECT_EQ(captions[root + "\\Bad.File\\shell\\edit"], "Command key is not found edit");
  EXPECT_EQ(captions[root + "\\NoVerbs.File\\shell"], "Shell key is empty: HKEY_CLASSES_ROOT\\NoVerbs.File\\shell");
  EXPECT_EQ(captions[root + "\\Ref.File\\CLSID"],
            "Parametr refer to to missing key HKEY_CLASSES_ROOT\\CLSID\\{00000000-0000-0000-0000-0000000000ff}");
}

// Checker 4 reports an empty HELPDIR under a type library and an Interface whose TypeLib is empty
// or names a library with no key.
TEST_F(RegistryCheckersTest, TypeLibrariesAndInterfaces) {
  const std::string root = "HKEY_CLASSES_ROOT";
  const std::string lib = root + "\\TypeLib\\{22222222-0000-0000-0000-000000000001}";
  SetString(lib + "\\1.0\\HELPDIR", "", temp_.Path() + "\\no such folder");  // not checked
  SetString(lib + "\\2.0\\HELPDIR", "", "");
  // A version key holding only a platform subkey gives no row.
  MakeKey(lib + "\\3.0\\0\\win64");
  // Names the library planted above, so it gives no row.
  SetString(root + "\\Interface\\{33333333-0000-0000-0000-000000000001}\\TypeLib", "",
            "{22222222-0000-0000-0000-000000000001}");
  SetString(root + "\\Interface\\{33333333-0000-0000-0000-000000000002}\\TypeLib", "",
            "{44444444-0000-0000-0000-000000000004}");
  // An empty TypeLib takes the same caption as an empty HELPDIR.
  SetString(root + "\\Interface\\{33333333-0000-0000-0000-000000000003}\\TypeLib", "", "");
  // An interface without a TypeLib subkey is not reported.
  MakeKey(root + "\\Interface\\{33333333-0000-0000-0000-000000000004}\\ProxyStubClsid32");

  // The HELPDIR row comes before the two Interface rows.
  auto found = Scan(4);
  ASSERT_EQ(Keys(found),
            (Strings{lib + "\\2.0\\HELPDIR", root + "\\Interface\\{33333333-0000-0000-0000-000000000002}\\TypeLib",
                     root + "\\Interface\\{33333333-0000-0000-0000-000000000003}\\TypeLib"}));
  EXPECT_EQ(found[0].caption, "Specified help path is not found");
  EXPECT_EQ(found[1].caption, "Key not found: HKEY_CLASSES_ROOT\\TypeLib\\{44444444-0000-0000-0000-000000000004}");
  EXPECT_EQ(found[2].caption, "Specified help path is not found");
}

}  // namespace
