// Every test runs on a program object of its own, so nothing a test changes (folders, settings,
// windows) reaches the next one.
#include <gtest/gtest.h>

#include "controlcenter/program.h"
#include "support/fresh_state.h"

namespace {

const bool kRegistered = testing_support::FreshStateFor<controlcenter::OwnProgram>();

}  // namespace
