// Files found to break the tweak manager's readers, staged in C:\tests\tweakmanager_fixtures.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sys/text.h"

namespace testing_support {

inline std::string FixturePath(const std::string& name) { return "C:\\tests\\tweakmanager_fixtures\\" + name; }

// The fixture's bytes; empty when it is missing.
inline std::string Fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(sys::Widen(FixturePath(name))), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace testing_support
