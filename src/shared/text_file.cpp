/*
 * Reads and writes whole text files, converting between the ANSI code page on disk and UTF-8 in
 * memory. Reading splits on any line-end style. Failures other than a missing file or folder
 * become a sys::Win32Error that carries the last Win32 error.
 */
#include "shared/text_file.h"

#include "sys/files.h"
#include "sys/text.h"

namespace shared {
namespace {

[[noreturn]] void Fail(std::string_view action, std::string_view fileName) {
  // The error code is taken before the message is built, since later calls can change it.
  DWORD code = GetLastError();
  throw sys::Win32Error("Cannot " + std::string(action) + " \"" + std::string(fileName) + "\"", code);
}

}  // namespace

std::optional<std::vector<std::string>> ReadTextLines(std::string_view fileName) {
  std::optional<std::string> bytes = sys::ReadFileBytes(fileName);
  if (!bytes) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return std::nullopt;
    Fail("read", fileName);
  }
  std::string text = sys::AnsiToUtf8(*bytes);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // A CR directly followed by LF counts as one line end. For example, "a\r\n\rb" gives "a", ""
    // and "b".
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

void WriteTextLines(std::string_view fileName, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  if (!sys::WriteFileBytes(fileName, sys::Utf8ToAnsi(text))) Fail("write", fileName);
}

void AppendText(std::string_view fileName, std::string_view text) {
  if (!sys::AppendFileBytes(fileName, sys::Utf8ToAnsi(text))) Fail("write", fileName);
}

}  // namespace shared
