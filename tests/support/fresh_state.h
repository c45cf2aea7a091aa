// Program-wide state of its own for every test: made as the test starts, dropped when it has ended
// (after its fixture), so nothing a test changes reaches the next one.
#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// State is default-constructible; constructing it installs it, destroying it puts back what was before.
template <class State>
class FreshStatePerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { state_ = std::make_unique<State>(); }
  void OnTestEnd(const ::testing::TestInfo&) override { state_.reset(); }

 private:
  std::unique_ptr<State> state_;
};

// Registers the listener once per test executable; use as `const bool registered = FreshStateFor<T>();`.
template <class State>
bool FreshStateFor() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest<State>);
  return true;
}

}  // namespace testing_support
