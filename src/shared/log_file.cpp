/*
 * Writes a program's log lines to a file in the logs folder, moving a full file aside under a
 * time-stamped name first. WriteLog is the single path: it checks the limit, writes a fresh start
 * line to the new file after a rotation, then appends the line and hands it to the optional sink.
 * The clock can be replaced so that time stamps can be fixed.
 */
#include "shared/log_file.h"

#include <cstdint>

#include "sys/files.h"
#include "sys/text.h"
#include "shared/text_file.h"

namespace shared {
namespace {

// n counts the terminating null, hence n - 1; 0 means the call failed and gives an empty text.
std::string Text(const wchar_t* text, int n) { return n > 0 ? sys::Narrow(std::wstring_view(text, n - 1)) : ""; }

std::string ShortDate(const SYSTEMTIME& time) {
  wchar_t text[128];
  return Text(text, GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, 128, nullptr));
}

std::string LongTime(const SYSTEMTIME& time) {
  wchar_t text[128];
  return Text(text, GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &time, nullptr, text, 128));
}

}  // namespace

std::string TimeStampText(const SYSTEMTIME& time) {
  return std::to_string(time.wYear) + "." + std::to_string(time.wMonth) + "." + std::to_string(time.wDay) + "-" +
         std::to_string(time.wHour) + "." + std::to_string(time.wMinute) + "." + std::to_string(time.wSecond);
}

std::string LogStartLine(std::string_view program, const SYSTEMTIME& time) {
  return "----------- " + std::string(program) + " started at " + ShortDate(time) + " " + LongTime(time) +
         "----------------------------------";
}

LogFile::LogFile(std::string logsFolder, LogNames names, Clock clock)
    : logsFolder_(std::move(logsFolder)),
      names_(std::move(names)),
      fileName_(logsFolder_ + "\\" + names_.baseName + ".log"),
      clock_(std::move(clock)) {}

SYSTEMTIME LogFile::Now() const {
  if (clock_) return clock_();
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

bool LogFile::RotateIfFull() {
  if (!limit_.restrictSize) return false;
  int64_t size = sys::FileSize(fileName_);
  // A negative size, as for a missing file, never rotates; e.g. sizeKb 100 rotates once the file
  // reaches 102400 bytes.
  if (size < 0 || size < static_cast<int64_t>(limit_.sizeKb) * 1024) return false;
  std::string rotated = logsFolder_ + "\\" + names_.baseName + "_" + TimeStampText(Now()) + ".log";
  return sys::RenameFile(fileName_, rotated);
}

void LogFile::Append(const std::string& line) {
  AppendText(fileName_, line + "\r\n");
  // The sink gets the line without CR LF, and only after the file write has gone through.
  if (sink_) sink_(line);
}

void LogFile::WriteLog(std::string_view line) {
  // A failed rename (a second rotation within one second) leaves the old file to append to.
  if (RotateIfFull()) Append(LogStartLine(names_.program, Now()));
  Append(std::string(line));
}

void LogFile::WriteStartLine() { WriteLog(LogStartLine(names_.program, Now())); }

}  // namespace shared
