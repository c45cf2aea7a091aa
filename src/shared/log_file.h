// A program's log: LogsFolder\<base>.log, one line per entry ended by CR LF, appended and closed for
// each line, ANSI code page on disk. With the size restriction on, a file that has reached the size is
// renamed to <base>_<time stamp>.log and a new file starts with the start line.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

namespace shared {

// year.month.day-hour.minute.second without leading zeros (2006.12.3-9.5.7).
std::string TimeStampText(const SYSTEMTIME& time);
// "----------- " + program + " started at " + short date + " " + long time + "------...", in the user's
// formats.
std::string LogStartLine(std::string_view program, const SYSTEMTIME& time);

// The file's base name ("telquara") and the program's name in the start line ("Tweak Manager").
struct LogNames {
  std::string baseName;
  std::string program;
};

struct LogLimit {
  bool restrictSize = false;  // "Restrict log file size"
  int sizeKb = 0;             // "file size in Kb"
};

class LogFile {
 public:
  using Clock = std::function<SYSTEMTIME()>;             // local time; the system's when empty
  using Sink = std::function<void(const std::string&)>;  // the log window's memo

  LogFile(std::string logsFolder, LogNames names, Clock clock = {});

  const std::string& FileName() const { return fileName_; }
  void SetLimit(LogLimit limit) { limit_ = limit; }
  void SetSink(Sink sink) { sink_ = std::move(sink); }

  // Appends the line to the file (rotating it first when it has reached the limit) and to the sink.
  // When the rename fails the line goes to the old file. Throws sys::Win32Error when the file cannot be
  // written.
  void WriteLog(std::string_view line);
  // The start line, as written once at start-up when logging is on.
  void WriteStartLine();

 private:
  SYSTEMTIME Now() const;
  bool RotateIfFull();  // true when the file was renamed
  void Append(const std::string& line);

  std::string logsFolder_;
  LogNames names_;
  std::string fileName_;
  Clock clock_;
  Sink sink_;
  LogLimit limit_;
};

}  // namespace shared
