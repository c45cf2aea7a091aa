// The real autorun places of the test prefix, put back as they were after each test: the values a
// test writes under the Run keys, the files it makes in the Startup folders and win.ini's keys of the
// autorun places. And what a test reads of a shortcut file.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// clang-format off
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "autorunmanager/autorun_places.h"
#include "fixtures.h"
#include "sys/files.h"
#include "sys/ini.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace autorun_testing {

// A shortcut as the shell reads it, with the bytes of its target (item list and link information).
struct ShortcutFields {
  // targetBytes holds the raw item list and link information, which are compared as bytes.
  std::string targetBytes, arguments, description, workingFolder, iconFile;
  int iconIndex = 0, showCommand = 0;
  WORD hotKey = 0;
  // Kept ties every field except arguments, so two shortcuts compare on those fields with ==.
  auto Kept() const {
    return std::tie(targetBytes, description, workingFolder, iconFile, iconIndex, showCommand, hotKey);
  }
};

// The target bytes are cut out of the file by the shell link layout: a 0x4C-byte header with link
// flags at 0x14. Bit 0x01 adds a 2-byte size plus the item list, and bit 0x02 adds link
// information whose 32-bit size counts itself. For example, an item list size of 0x120 puts end at
// 0x4C + 2 + 0x120 = 0x16E.
inline ShortcutFields ReadFields(const std::string& file) {
  ShortcutFields fields;
  std::string bytes = sys::ReadFileBytes(file).value_or("");
  // A file shorter than the header, including a missing one read as empty, gives default fields.
  if (bytes.size() < 0x4C) return fields;
  auto u16 = [&](size_t at) { return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8; };
  size_t end = 0x4C;
  if (bytes[0x14] & 0x01) end += 2 + static_cast<size_t>(u16(end));
  if (bytes[0x14] & 0x02) end += static_cast<size_t>(u16(end)) | static_cast<size_t>(u16(end + 2)) << 16;
  fields.targetBytes = bytes.substr(0x4C, end - 0x4C);
  IShellLinkW* link = nullptr;
  IPersistFile* persist = nullptr;
  // CoCreateInstance needs COM set up on this thread, and this function does not set it up itself.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return fields;
  wchar_t text[1024];
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
      SUCCEEDED(persist->Load(sys::Widen(file).c_str(), STGM_READ))) {
    // A getter that fails gives "?", so a failure differs from an empty field.
    auto read = [&](HRESULT result) { return SUCCEEDED(result) ? sys::Narrow(text) : std::string("?"); };
    fields.arguments = read(link->GetArguments(text, 1024));
    fields.description = read(link->GetDescription(text, 1024));
    fields.workingFolder = read(link->GetWorkingDirectory(text, 1024));
    fields.iconFile = read(link->GetIconLocation(text, 1024, &fields.iconIndex));
    link->GetShowCmd(&fields.showCommand);
    link->GetHotkey(&fields.hotKey);
  }
  // persist stays null when QueryInterface fails, so it is released only if it was obtained.
  if (persist) persist->Release();
  link->Release();
  return fields;
}

// A shortcut made to start minimised, with its own icon, a hot key and a description.
inline void WriteFullShortcut(const std::string& file, const std::string& target) {
  // ASSERT_TRUE here returns only from this void helper, and the calling test goes on.
  ASSERT_TRUE(sys::EnsureComInitialized());
  IShellLinkW* link = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                         reinterpret_cast<void**>(&link))));
  IPersistFile* persist = nullptr;
  link->SetPath(sys::Widen(target).c_str());
  link->SetArguments(L"-a");
  link->SetDescription(L"Zarnik wide");
  link->SetWorkingDirectory(sys::Widen(sys::ExtractFilePath(target)).c_str());
  link->SetIconLocation(L"C:\\windows\\system32\\shell32.dll", 3);
  // MAKEWORD puts the 'Z' key in the low byte and the modifier flags in the high byte, as
  // SetHotkey expects.
  link->SetHotkey(MAKEWORD('Z', HOTKEYF_CONTROL | HOTKEYF_ALT));
  link->SetShowCmd(SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))));
  EXPECT_TRUE(SUCCEEDED(persist->Save(sys::Widen(file).c_str(), TRUE)));
  persist->Release();
  link->Release();
}

class PlacesTest : public ::testing::Test {
 protected:
  PlacesTest()
      : winIni_(Folders()[autorun::kWindowsFolder] + "win.ini"), context_{registry_, winIni_, Folders(), Messages()} {
    // Each of the six win.ini keys is recorded with its value, or noted as absent so it can be
    // deleted afterwards.
    for (const char* key : {"Load", "Load-", "Run", "Run-", "Load-Positions", "Run-Positions"})
      if (winIni_.ValueExists("windows", key))
        winIniKeys_.emplace_back(key, winIni_.ReadString("windows", key, ""));
      else
        absentWinIniKeys_.push_back(key);
  }
  ~PlacesTest() override {
    for (auto& [key, value] : winIniKeys_) (void)winIni_.WriteString("windows", key, value);
    for (const std::string& key : absentWinIniKeys_) (void)winIni_.DeleteKey("windows", key);
    // For each name handed out, every value starting with it is deleted from its place and the
    // sibling key (n ^ 4). This also catches renamed copies such as " (2)".
    for (auto& [n, name] : values_) {
      // Places below 8 are under HKEY_LOCAL_MACHINE, and the rest are under HKEY_CURRENT_USER.
      sys::Registry registry(n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
      for (std::string path : {autorun::RegistryKeyPath(n), autorun::RegistryKeyPath(n ^ 4)})
        if (registry.OpenKey(path, false)) {
          for (const std::string& value : registry.GetValueNames())
            if (value.rfind(name, 0) == 0) (void)registry.DeleteValue(value);
        }
    }
    // A key that was absent before is deleted only once it holds no values and no subkeys.
    for (auto& [root, path] : absentKeys_) {
      sys::Registry registry(root);
      if (registry.OpenKey(path, false) && registry.GetValueNames().empty() && registry.GetKeyNames().empty())
        (void)registry.DeleteKey(path);
    }
    // Attributes are reset first so hidden files can be removed. A directory fails DeleteFile and
    // is removed with RemoveDirectoryW.
    for (const std::string& file : files_) {
      SetFileAttributesW(sys::Widen(file).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!sys::DeleteFile(file)) RemoveDirectoryW(sys::Widen(file).c_str());
    }
  }

  // A value name of this test in place n (and its sibling), removed afterwards with every name it begins.
  std::string ValueName(autorun::AutorunPlace n, std::string_view base) {
    std::string name = "ZarnikTest_" + std::string(base) + "_" + std::to_string(GetCurrentProcessId());
    values_.emplace_back(n, name);
    HKEY root = n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    sys::Registry registry(root);
    // Both keys are checked before the test writes anything, so only keys the test itself created
    // are noted as absent.
    for (std::string path : {autorun::RegistryKeyPath(n), autorun::RegistryKeyPath(n ^ 4)})
      if (!registry.KeyExists(path)) absentKeys_.emplace_back(root, path);
    return name;
  }
  void WriteValue(autorun::AutorunPlace n, const std::string& name, DWORD type, const std::string& text) {
    sys::Registry registry(n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(autorun::RegistryKeyPath(n), true));
    // Only REG_EXPAND_SZ is written differently; any other type is written as a plain string.
    if (type == REG_EXPAND_SZ)
      ASSERT_TRUE(registry.WriteExpandString(name, text));
    else
      ASSERT_TRUE(registry.WriteString(name, text));
  }
  std::optional<sys::RegistryValue> ReadValue(autorun::AutorunPlace n, const std::string& name) {
    sys::Registry registry(n < 8 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER);
    if (!registry.OpenKey(autorun::RegistryKeyPath(n), false)) return std::nullopt;
    return registry.ReadValue(name);
  }
  // A path in a Startup folder, removed afterwards.
  std::string StartupFile(autorun::AutorunPlace n, std::string_view name) {
    // kUserStartupPlace maps to the user Startup folder, and every other place maps to the common
    // one. The folder is created if it is missing.
    std::string file =
        Folders()[n == autorun::kUserStartupPlace ? autorun::kUserStartupFolder : autorun::kCommonStartupFolder] +
        std::string(name);
    EXPECT_TRUE(sys::ForceDirectories(sys::ExtractFilePath(file)));
    files_.push_back(file);
    return file;
  }

  // The rows are loaded afresh on every call, and only those of one place are kept.
  std::vector<autorun::AutorunRow> RowsOf(autorun::AutorunPlace n) {
    std::vector<autorun::AutorunRow> rows;
    for (autorun::AutorunRow& row : autorun::LoadAutorunRows(context_))
      if (row.Place() == n) rows.push_back(std::move(row));
    return rows;
  }
  const autorun::AutorunRow* Find(const std::vector<autorun::AutorunRow>& rows, std::string_view caption) {
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const autorun::AutorunRow& r) { return r.caption == caption; });
    // The returned pointer points into rows and is valid only while that vector lives unchanged.
    return it == rows.end() ? nullptr : &*it;
  }

  sys::Registry registry_;
  sys::IniFile winIni_;
  autorun::AutorunContext context_;

 private:
  std::vector<std::pair<std::string, std::string>> winIniKeys_;
  std::vector<std::string> absentWinIniKeys_;
  std::vector<std::pair<HKEY, std::string>> absentKeys_;
  std::vector<std::pair<autorun::AutorunPlace, std::string>> values_;
  std::vector<std::string> files_;
};

}  // namespace autorun_testing
