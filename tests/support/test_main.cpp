#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv) {
  // A run at another resolution (support/layout_check.h) lays its windows out for the screen's own, as the
  // programs do, which are aware of it.
  if (GetEnvironmentVariableW(L"ZARNIK_TEST_PIXELS_PER_INCH", nullptr, 0)) SetProcessDPIAware();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
