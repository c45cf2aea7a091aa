/*
 * Reads a file's version resource once into block_ and answers every later query from that copy.
 * Read sizes and fills the block, and the other methods look inside it through Query, which
 * succeeds only when VerQueryValueW succeeds and gives a non-null pointer. FileVersion and
 * ProductVersion decode the fixed-info root. String forms a StringFileInfo path from a translation
 * and converts its UTF-16 text to UTF-8.
 */
#include "sys/file_version.h"

#include <windows.h>

#include <cstdio>

#include "sys/text.h"

namespace sys {

std::string VersionNumber::Text() const {
  char text[32];
  // Each part is at most 65535, so the longest text, "65535.65535.65535.65535", takes 23
  // characters plus the terminator and fits in 32.
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", major, minor, release, build);
  return text;
}

std::optional<FileVersionInfo> FileVersionInfo::Read(std::string_view path) {
  std::wstring name = Widen(path);
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  // A size of 0 covers both a missing file and a file without a version resource.
  if (size == 0) return std::nullopt;
  FileVersionInfo info;
  info.block_.resize(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, info.block_.data())) return std::nullopt;
  return info;
}

namespace {

bool Query(const std::vector<uint8_t>& block, const wchar_t* subBlock, void** data, UINT* length) {
  *data = nullptr;
  *length = 0;
  // VerQueryValueW takes the block as writable but only reads it here.
  return VerQueryValueW(const_cast<uint8_t*>(block.data()), subBlock, data, length) && *data;
}

std::optional<VersionNumber> Numbers(const std::vector<uint8_t>& block, bool product) {
  void* data;
  UINT length;
  // The length check keeps the reads of the fixed fields inside the returned data.
  if (!Query(block, L"\\", &data, &length) || length < sizeof(VS_FIXEDFILEINFO)) return std::nullopt;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) return std::nullopt;
  DWORD high = product ? fixed->dwProductVersionMS : fixed->dwFileVersionMS;
  DWORD low = product ? fixed->dwProductVersionLS : fixed->dwFileVersionLS;
  // For example, MS 0x00020005 and LS 0x00030001 give 2.5.3.1.
  return VersionNumber{HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

}  // namespace

std::optional<VersionNumber> FileVersionInfo::FileVersion() const { return Numbers(block_, false); }

std::optional<VersionNumber> FileVersionInfo::ProductVersion() const { return Numbers(block_, true); }

std::vector<VersionTranslation> FileVersionInfo::Translations() const {
  std::vector<VersionTranslation> translations;
  void* data;
  UINT length;
  if (!Query(block_, L"\\VarFileInfo\\Translation", &data, &length)) return translations;
  const auto* words = static_cast<const WORD*>(data);
  // Entries are pairs of WORDs, and a trailing odd word is dropped: 8 bytes give two translations,
  // 6 bytes give one.
  for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) translations.push_back({words[i], words[i + 1]});
  return translations;
}

std::string FileVersionInfo::String(std::string_view name) const {
  std::vector<VersionTranslation> translations = Translations();
  return translations.empty() ? std::string() : String(name, translations.front());
}

std::string FileVersionInfo::String(std::string_view name, VersionTranslation translation) const {
  wchar_t prefix[40];
  // Language 0x0409 with code page 0x04b0 gives "\StringFileInfo\040904b0\", which is 25
  // characters and fits in 40.
  std::swprintf(prefix, 40, L"\\StringFileInfo\\%04x%04x\\", translation.language, translation.codePage);
  std::wstring subBlock = prefix + Widen(name);
  void* data;
  UINT length;
  if (!Query(block_, subBlock.c_str(), &data, &length)) return {};
  // The length counts characters, with the terminator where there is one.
  const auto* text = static_cast<const wchar_t*>(data);
  // wcsnlen is bounded by length, so a value without a terminator is not read past its end.
  return Narrow(std::wstring_view(text, wcsnlen(text, length)));
}

}  // namespace sys
