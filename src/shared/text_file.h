// Whole 8-bit text files (ANSI code page on disk, UTF-8 inside) for the small files the programs write
// themselves, such as lists and logs. Failures raise sys::Win32Error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/win32_error.h"

namespace shared {

// Lines split at CR LF, LF or CR; a final line end gives no empty line. nullopt when the file or its
// folder is missing.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view fileName);
// Replaces the file with the lines, each ended by CR LF.
void WriteTextLines(std::string_view fileName, const std::vector<std::string>& lines);
// Appends text to the end of the file, creating it when missing.
void AppendText(std::string_view fileName, std::string_view text);

}  // namespace shared
