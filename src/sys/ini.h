// INI files with the rules of the system's profile functions: section and key names compare
// without regard to case, the first match wins, blanks around names and values are trimmed, an
// absent key reads as the default and a present empty key reads as empty. Under Wine only the
// ASCII letters compare without case ("Ä" and "ä" name different keys); both kinds follow that.
//
// IniFile goes through the profile functions themselves (reads, writes, single look-ups).
// IniReader reads the file once and answers from memory with the same rules: read-heavy paths
// (the plug-in tree, search, language files) use it. Files the system maps to the registry
// (win.ini, system.ini) need IniFile: IniReader sees only the file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sys {

// Read access shared by both kinds, so readers take either.
class IniSource {
 public:
  virtual ~IniSource() = default;
  virtual const std::string& FileName() const = 0;
  virtual std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const = 0;
  // Key names of a section in file order, each name once (the profile functions list a name as
  // often as it occurs; reads give the first). Keys without "=" and ";" keys are not listed.
  virtual std::vector<std::string> ReadSection(std::string_view section) const = 0;
  // Section names in file order, each name once (reads see only the first section of a name).
  virtual std::vector<std::string> ReadSections() const = 0;
  // The class library's rules: a section exists when it lists at least one key; a key exists when
  // the section lists it (names taken as given, compared as the profile functions compare).
  virtual bool SectionExists(std::string_view section) const;
  virtual bool ValueExists(std::string_view section, std::string_view key) const;

  // Integer in the class library's notation (decimal, "$" or "0x" hex) and range (32 bits); anything
  // else gives fallback (nullopt).
  int64_t ReadInteger(std::string_view section, std::string_view key, int64_t fallback) const;
  [[nodiscard]] std::optional<int32_t> ReadIntegerValue(std::string_view section, std::string_view key) const;
  // Integer as the system's integer profile read (GetPrivateProfileInt) gives it: an absent or empty
  // value gives fallback (nullopt); otherwise, of the value's first 29 characters, the digits after
  // leading blanks, a sign and a "0b", "0o" or "0x" prefix, wrapped to 32 bits (none: 0).
  int32_t ReadProfileInt(std::string_view section, std::string_view key, int32_t fallback) const;
  [[nodiscard]] std::optional<int32_t> ReadProfileIntValue(std::string_view section, std::string_view key) const;
  // Read as an integer: non-zero is true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
};

class IniFile : public IniSource {
 public:
  explicit IniFile(std::string fileName);
  const std::string& FileName() const override { return fileName_; }
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const override;
  std::vector<std::string> ReadSection(std::string_view section) const override;
  std::vector<std::string> ReadSections() const override;
  // Keys and values of a section in file order: each listed key with what ReadString gives.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(std::string_view section) const;

  [[nodiscard]] bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  [[nodiscard]] bool WriteInteger(std::string_view section, std::string_view key, int64_t value);
  [[nodiscard]] bool WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  [[nodiscard]] bool DeleteKey(std::string_view section, std::string_view key);
  [[nodiscard]] bool EraseSection(std::string_view section);
  // Erases every section of these names, each occurrence, in one rewrite of the file (a profile call
  // per section rewrites the whole file each time).
  [[nodiscard]] bool EraseSections(const std::vector<std::string>& sections);
  // Writes the keys of one section as WriteString one after the other would (the first key of a name
  // in the first section of the name takes the value, a new key goes to the end of the section, a new
  // section to the end of the file), in one rewrite of the file.
  [[nodiscard]] bool WriteStrings(std::string_view section,
                                  const std::vector<std::pair<std::string, std::string>>& values);

 private:
  std::string fileName_;
};

class IniReader : public IniSource {
 public:
  IniReader();
  // Reads and parses the file; a missing or unreadable file gives an empty reader (every read
  // then yields its default) and Open returns false.
  explicit IniReader(std::string fileName);
  [[nodiscard]] bool Open(std::string fileName);
  bool Loaded() const;
  // Parses text already in memory (the bytes of a file, decoded as the profile functions do).
  void Parse(std::string_view bytes);

  const std::string& FileName() const override;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const override;
  std::vector<std::string> ReadSection(std::string_view section) const override;
  std::vector<std::string> ReadSections() const override;
  bool SectionExists(std::string_view section) const override;
  bool ValueExists(std::string_view section, std::string_view key) const override;

  ~IniReader() override;
  IniReader(IniReader&&) noexcept;
  IniReader& operator=(IniReader&&) noexcept;

 private:
  struct Data;
  std::unique_ptr<Data> data_;
};

}  // namespace sys
