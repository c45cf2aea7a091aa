// A fresh folder under the temporary path for one test, removed with everything in it afterwards.
#pragma once

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "sys/text.h"

namespace testing_support {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    std::string base = sys::Narrow(std::wstring_view(temp, n));
    if (!base.empty() && base.back() != '\\') base += '\\';
    path_ = base + "zarnik_test_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter) + "_" +
            std::to_string(GetTickCount64());
    std::filesystem::create_directories(Native(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Native(path_), ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Without a trailing backslash.
  const std::string& Path() const { return path_; }

  // Writes bytes to a file below the folder (creating its folders) and returns its full path.
  std::string Write(std::string_view relativePath, std::string_view bytes) const {
    std::string full = path_ + "\\" + std::string(relativePath);
    std::filesystem::create_directories(Native(full).parent_path());
    std::ofstream out(Native(full), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
  }

  std::string MakeFolder(std::string_view relativePath) const {
    std::string full = path_ + "\\" + std::string(relativePath);
    std::filesystem::create_directories(Native(full));
    return full;
  }

  static std::filesystem::path Native(const std::string& path) { return std::filesystem::path(sys::Widen(path)); }

 private:
  std::string path_;
};

}  // namespace testing_support
