/*
 * InstalledProgram<T> keeps a current program of type T. Get throws a logic_error naming
 * T::kProgramName when none is installed. Own creates and installs one. Scope installs an existing
 * one and restores the previous one when it ends.
 */
#include "shared/installed_program.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct TestProgram {
  static constexpr const char* kProgramName = "test";
  int id = 0;
};

using Installed = shared::InstalledProgram<TestProgram>;

TEST(InstalledProgram, ScopesNestAndNoProgramIsAClearError) {
  try {
    Installed::Get();
    FAIL() << "a program was installed";
  } catch (const std::logic_error& error) {
    EXPECT_EQ(std::string(error.what()), "No test program is installed.");
  }
  Installed::Own outer;
  outer.program.id = 1;
  {
    TestProgram inner{.id = 2};
    Installed::Scope scope(inner);
    EXPECT_EQ(Installed::Get().id, 2);
  }
  EXPECT_EQ(Installed::Get().id, 1);
}

}  // namespace
