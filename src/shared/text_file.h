// Whole 8-bit text files (ANSI code page on disk, UTF-8 inside) for the small files the programs write
// themselves, such as lists and logs. Failures raise TextFileError.
#pragma once

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

// A file that could not be read or written; keeps the Win32 error code.
class TextFileError : public std::runtime_error {
 public:
  TextFileError(const std::string& what, DWORD code);
  DWORD Code() const { return code_; }

 private:
  DWORD code_;
};

// Lines split at CR LF, LF or CR; a final line end gives no empty line. nullopt when the file or its
// folder is missing.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view fileName);
// Replaces the file with the lines, each ended by CR LF.
void WriteTextLines(std::string_view fileName, const std::vector<std::string>& lines);
// Appends text to the end of the file, creating it when missing.
void AppendText(std::string_view fileName, std::string_view text);

}  // namespace shared
