// Every test runs on a program object of its own with the built-in messages, so nothing a test changes
// (folders, switches, settings, windows) reaches the next one.
#include <gtest/gtest.h>

#include "support/fresh_state.h"
#include "tweakmanager/program.h"

namespace {

struct TestProgram : tweakmanager::OwnProgram {
  TestProgram() { program.LoadLanguage("english"); }
};

const bool kRegistered = testing_support::FreshStateFor<TestProgram>();

}  // namespace
