/*
 * Tests LogFile: lines are appended in the ANSI code page to the prefix's .log file in a folder,
 * and each one also goes to a sink. When a size restriction is set and the file has reached it,
 * the old file is renamed to a name with a time stamp and the new one starts with a start line. A
 * failed rename keeps appending to the old file, and an unwritable file throws. The fixture's
 * clock always returns kMoment, so the rotated file name is known in advance.
 */
#include "shared/log_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/text.h"
#include "shared/text_file.h"

using namespace shared;
using testing_support::TempFolder;

namespace {

// Only the date and time fields are set; the weekday and milliseconds stay zero.
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME time{};
  time.wYear = year;
  time.wMonth = month;
  time.wDay = day;
  time.wHour = hour;
  time.wMinute = minute;
  time.wSecond = second;
  return time;
}

// Its stamp is "2006.12.3-9.5.7": the parts are not padded with zeros.
const SYSTEMTIME kMoment = At(2006, 12, 3, 9, 5, 7);
const LogNames kNames{"telquara", "Tweak Manager"};

std::vector<std::string> Lines(const std::string& fileName) {
  // A missing file reads as the single line "<missing>", so a comparison fails visibly instead of
  // matching an empty file.
  return ReadTextLines(fileName).value_or(std::vector<std::string>{"<missing>"});
}

// A log in a fresh folder with a fixed clock, its lines also collected from the sink.
struct LogFixture {
  LogFixture() : log(temp.Path(), kNames, [] { return kMoment; }) {
    log.SetSink([this](const std::string& line) { shown.push_back(line); });
  }
  std::string Rotated() const { return temp.Path() + "\\telquara_2006.12.3-9.5.7.log"; }

  TempFolder temp;
  LogFile log;
  std::vector<std::string> shown;
};

}  // namespace

TEST(LogFile, TimeStampAndStartLine) {
  EXPECT_EQ(TimeStampText(kMoment), "2006.12.3-9.5.7");
  EXPECT_EQ(TimeStampText(At(2010, 10, 31, 23, 59, 0)), "2010.10.31-23.59.0");
  std::string line = LogStartLine("Tweak Manager", kMoment);
  // rfind at position 0 tests the prefix. The time may be shown in 24-hour or AM form, depending
  // on the system's time format.
  EXPECT_EQ(line.rfind("----------- Tweak Manager started at ", 0), 0u) << line;
  EXPECT_TRUE(line.ends_with("9:05:07----------------------------------") ||
              line.ends_with("9:05:07 AM----------------------------------"))
      << line;
  EXPECT_NE(line.find("2006"), std::string::npos) << line;
}

TEST(LogFile, AppendsLinesInTheAnsiCodePage) {
  LogFixture f;
  EXPECT_EQ(f.log.FileName(), f.temp.Path() + "\\telquara.log");
  f.log.WriteLog("first");
  f.log.WriteLog("Café");
  EXPECT_EQ(Lines(f.log.FileName()), (std::vector<std::string>{"first", "Café"}));
  EXPECT_EQ(f.shown, (std::vector<std::string>{"first", "Café"}));

  // Reading the raw bytes checks what ReadTextLines hides: CRLF line ends, and "Café" stored in
  // the ANSI code page rather than UTF-8.
  HANDLE h = CreateFileW(sys::Widen(f.log.FileName()).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  char bytes[64];
  DWORD got = 0;
  ReadFile(h, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(h);
  EXPECT_EQ(std::string(bytes, got), "first\r\n" + sys::Utf8ToAnsi("Café") + "\r\n");
}

TEST(LogFile, RotatesWhenRestrictedAndTheFileHasReachedTheSize) {
  struct Case {
    bool restrictSize;
    size_t length;  // of the line already in the file, which takes length + 2 bytes
    bool rotates;
  };
  // With a limit of 1 the threshold is 1024 bytes. 1021 characters plus CRLF is 1023 and stays;
  // 1022 plus CRLF is 1024 and rotates. Without the restriction even 3003 bytes stay.
  const Case cases[] = {{true, 1021, false}, {true, 1022, true}, {true, 3000, true}, {false, 3000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.restrictSize) + " " + std::to_string(c.length));
    LogFixture f;
    std::string old(c.length, 'x');
    f.log.WriteLog(old);
    // The limit is set only after the first write, so that write can never rotate.
    f.log.SetLimit({c.restrictSize, 1});
    // Clearing the sink leaves only what the second write shows.
    f.shown.clear();
    f.log.WriteLog("next");
    if (c.rotates) {
      EXPECT_EQ(Lines(f.Rotated()), (std::vector<std::string>{old}));
      EXPECT_EQ(Lines(f.log.FileName()), (std::vector<std::string>{LogStartLine("Tweak Manager", kMoment), "next"}));
      // The start line of the new file also reaches the sink.
      EXPECT_EQ(f.shown, (std::vector<std::string>{LogStartLine("Tweak Manager", kMoment), "next"}));
    } else {
      EXPECT_FALSE(sys::FileExists(f.Rotated()));
      EXPECT_EQ(Lines(f.log.FileName()), (std::vector<std::string>{old, "next"}));
      EXPECT_EQ(f.shown, (std::vector<std::string>{"next"}));
    }
  }
}

TEST(LogFile, FailedRenameAppendsToTheOldFile) {
  LogFixture f;
  f.log.WriteLog(std::string(1022, 'x'));
  f.temp.Write("telquara_2006.12.3-9.5.7.log", "rotated before\r\n");  // a second rotation within the second
  f.log.SetLimit({true, 1});
  f.log.WriteLog("next");
  f.log.WriteLog("and more");
  // The rename target already exists, so the rename fails. Both lines go to the current file and
  // the existing rotated file is left as it was.
  EXPECT_EQ(Lines(f.log.FileName()), (std::vector<std::string>{std::string(1022, 'x'), "next", "and more"}));
  EXPECT_EQ(Lines(f.Rotated()), (std::vector<std::string>{"rotated before"}));
  EXPECT_EQ(f.shown.back(), "and more");
}

TEST(LogFile, UnwritableFileRaisesWithTheSystemCode) {
  TempFolder temp;
  LogFile log(temp.Path() + "\\no such folder", kNames);
  bool shown = false;
  log.SetSink([&](const std::string&) { shown = true; });
  try {
    log.WriteLog("line");
    FAIL() << "no error";
  } catch (const sys::Win32Error& error) {
    // The error carries the system code and the message names the log file. The sink is not called
    // for a line that was not written.
    EXPECT_EQ(error.Code(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_NE(std::string(error.what()).find("telquara.log"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(shown);
}
