/*
 * Tests that ExpandEnvVars replaces variables that are set and leaves unset names, stray percent
 * signs and plain text as they are, even for values longer than a first buffer. It also tests that
 * RunCommandLine first hands the raw text to the installed launcher's start call, and only when
 * that fails opens the expanded text through the shell. The RunCommandLineTest fixture installs a
 * RecordingLauncher for each test and puts the previous launcher back afterwards. ScopedVariable
 * sets a variable only for the lifetime of the object.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "shared/expand_env_vars.h"
#include "shared/run_command_line.h"
#include "support/recording_launcher.h"
#include "sys/launcher.h"
#include "sys/text.h"

namespace {

// Sets an environment variable of this process for one test.
class ScopedVariable {
 public:
  // The name and value go through sys::Widen to the wide API, so non-ASCII values such as the
  // Cyrillic folder below reach the process environment.
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    SetEnvironmentVariableW(sys::Widen(name_).c_str(), sys::Widen(value).c_str());
  }
  // A null value deletes the variable, so later tests see it unset rather than left at the test's
  // value.
  ~ScopedVariable() { SetEnvironmentVariableW(sys::Widen(name_).c_str(), nullptr); }

 private:
  std::string name_;
};

TEST(ExpandEnvVars, ExpandsKnownVariablesOfAnyLength) {
  ScopedVariable folder("ZARNIK_TEST_FOLDER", "C:\\Папка");
  // The last two cases need 1502 and 3000 characters of output.
  std::string longValue(1500, 'x');
  ScopedVariable big("ZARNIK_TEST_LONG", longValue);
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"%ZARNIK_TEST_FOLDER%\\notepad.exe", "C:\\Папка\\notepad.exe"},
      {"%ZARNIK_TEST_UNSET%\\a", "%ZARNIK_TEST_UNSET%\\a"},
      {"no variables", "no variables"},
      {"", ""},
      {"100% sure", "100% sure"},
      // Past the first buffer: retried with the size the system asks for, never cut.
      {"<%ZARNIK_TEST_LONG%>", "<" + longValue + ">"},
      {"%ZARNIK_TEST_LONG%%ZARNIK_TEST_LONG%", longValue + longValue},
  };
  // Streaming c.text labels a failure with the input that caused it.
  for (const Case& c : cases) EXPECT_EQ(shared::ExpandEnvVars(c.text), c.expected) << c.text;
}

class RunCommandLineTest : public ::testing::Test {
 protected:
  // SetLauncher returns the launcher it replaces; TearDown restores it so the recording launcher
  // never outlives the fixture.
  void SetUp() override { previous_ = sys::SetLauncher(&launcher_); }
  void TearDown() override { sys::SetLauncher(previous_); }

  sys::RecordingLauncher launcher_;
  sys::Launcher* previous_ = nullptr;
};

TEST_F(RunCommandLineTest, StartsTheCommandLineDirectly) {
  ScopedVariable windir("ZARNIK_TEST_DIR", "C:\\Tools");
  // The expected file on the recorded call is the text unexpanded, so the start call receives the
  // command line as given.
  EXPECT_TRUE(shared::RunCommandLine("%ZARNIK_TEST_DIR%\\tool.exe /x"));
  ASSERT_EQ(launcher_.calls.size(), 1u);
  EXPECT_EQ(launcher_.calls[0].kind, "start");
  EXPECT_EQ(launcher_.calls[0].file, "%ZARNIK_TEST_DIR%\\tool.exe /x");
  EXPECT_EQ(launcher_.calls[0].showCommand, SW_SHOWNORMAL);
}

TEST_F(RunCommandLineTest, FallsBackToTheShellWithVariablesExpanded) {
  ScopedVariable windir("ZARNIK_TEST_DIR", "C:\\Tools");
  // With succeed false every recorded call fails, which forces the shell fallback and makes the
  // overall result false.
  launcher_.succeed = false;
  EXPECT_FALSE(shared::RunCommandLine("%ZARNIK_TEST_DIR%\\services.msc"));
  ASSERT_EQ(launcher_.calls.size(), 2u);
  EXPECT_EQ(launcher_.calls[0].kind, "start");
  const sys::RecordingLauncher::Call& shell = launcher_.calls[1];
  EXPECT_EQ(shell.kind, "shell");
  EXPECT_EQ(shell.verb, "open");
  // Only the shell call gets the expanded path, with no parameters or folder and SW_SHOWDEFAULT
  // instead of the SW_SHOWNORMAL used for start.
  EXPECT_EQ(shell.file, "C:\\Tools\\services.msc");
  EXPECT_EQ(shell.parameters, "");
  EXPECT_EQ(shell.folder, "");
  EXPECT_EQ(shell.showCommand, SW_SHOWDEFAULT);
}

}  // namespace
