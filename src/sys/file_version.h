// The version resource of a file: its fixed version numbers and its string table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct VersionNumber {
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  std::string Text() const;  // "major.minor.release.build"
  bool operator==(const VersionNumber&) const = default;
};

// A language and code page of the string table ("\VarFileInfo\Translation").
struct VersionTranslation {
  uint16_t language = 0;
  uint16_t codePage = 0;
  bool operator==(const VersionTranslation&) const = default;
};

class FileVersionInfo {
 public:
  // nullopt when the file is missing or has no version resource.
  [[nodiscard]] static std::optional<FileVersionInfo> Read(std::string_view path);

  std::optional<VersionNumber> FileVersion() const;
  std::optional<VersionNumber> ProductVersion() const;
  std::vector<VersionTranslation> Translations() const;
  // A string of the table of the first translation ("CompanyName", "FileDescription", "FileVersion",
  // ...); empty when it is missing or the resource has no translation.
  std::string String(std::string_view name) const;
  std::string String(std::string_view name, VersionTranslation translation) const;

 private:
  std::vector<uint8_t> block_;
};

}  // namespace sys
