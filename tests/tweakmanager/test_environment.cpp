// The program-wide folders and switches a test changes are put back after it.
#include <gtest/gtest.h>

#include "tweakmanager/tweak_state.h"

namespace {

class StateGuard : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    const tweakmanager::TweakState& s = tweakmanager::State();
    saved_ = {s.folders, s.osCode, s.recordMode, s.allUsersMode, s.logEnabled, s.logReading, s.logWriting};
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    tweakmanager::TweakState& s = tweakmanager::State();
    s.folders = saved_.folders;
    s.osCode = saved_.osCode;
    s.recordMode = saved_.recordMode;
    s.allUsersMode = saved_.allUsersMode;
    s.logEnabled = saved_.logEnabled;
    s.logReading = saved_.logReading;
    s.logWriting = saved_.logWriting;
  }
  struct Saved {
    tweakmanager::WorkFolders folders;
    std::string osCode;
    bool recordMode, allUsersMode, logEnabled, logReading, logWriting;
  } saved_{};
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateGuard);
  return true;
}();

}  // namespace
