// The hostile tree's swapmany folders filled for a test of removals while another program swaps
// folders: area/midN/sub holds the files to remove; plain/midN/sub and decoy/midN (reached through
// staged/midN/sub, a link made by the host) hold decoys of the same names, sizes and times. The swapper,
// a Win32 program of its own, swaps each area/midN with plain/midN and with staged/midN by renames.
#pragma once

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/exact_entries.h"
#include "support/process.h"
#include "sys/files.h"
#include "sys/handles.h"
#include "sys/text.h"

namespace cleantest {

class SwappedTree {
 public:
  static constexpr int kFolders = 10;
  static constexpr int kFiles = 200;

  SwappedTree() {
    FILETIME time{0xd53e8000, 0x01d5c03a};  // one time for every file: the decoys cannot be told by it
    for (int n = 0; n < kFolders; ++n) {
      // A clearing may have removed area's folders.
      (void)sys::ForceDirectories(Root() + "area\\mid" + std::to_string(n) + "\\sub");
      for (int k = 0; k < kFiles; ++k)
        for (const char* kind : {"area", "plain", "decoy"}) (void)Write(File(kind, n, k), Bytes(kind, n, k), time);
    }
    DeleteFileW(sys::Widen(Stop()).c_str());
    DeleteFileW(sys::Widen(Stop() + ".started").c_str());
  }
  ~SwappedTree() {
    StopSwapper();
    for (int n = 0; n < kFolders; ++n)
      for (int k = 0; k < kFiles; ++k)
        for (const char* kind : {"area", "plain", "decoy"}) DeleteFileW(sys::ExactForm(File(kind, n, k)).c_str());
  }
  SwappedTree(const SwappedTree&) = delete;
  SwappedTree& operator=(const SwappedTree&) = delete;

  static std::string Root() { return testing_support::HostileTree("cleanmanager") + "swapmany\\"; }
  static std::string Area() { return Root() + "area"; }
  // The file of that kind (area, plain, decoy), folder and number, and the bytes it was made with.
  static std::string File(std::string_view kind, int n, int k) {
    std::string path = Root() + std::string(kind) + "\\mid" + std::to_string(n) + (kind == "decoy" ? "\\" : "\\sub\\");
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.tmp", k);
    return path + name;
  }
  static std::string Bytes(std::string_view kind, int n, int k) {
    char bytes[32];
    std::snprintf(bytes, sizeof bytes, "%s %d %03d", kind == "area" ? "found" : "decoy", n, k);
    return bytes;
  }

  // Starts the swapper and waits for its first round of swaps.
  bool StartSwapper() {
    std::wstring arguments = L" \"" + sys::Widen(Stop()) + L"\"";
    for (int n = 0; n < kFolders; ++n)
      for (const char* other : {"plain", "staged"})
        for (std::string folder : {std::string("area"), std::string(other)})
          arguments += L" \"" + sys::Widen(Root() + folder + "\\mid" + std::to_string(n)) + L"\"";
    swapper_ = std::make_unique<testing_support::Process>(
        sys::Widen(sys::ExtractFilePath(sys::ModuleFileName()) + "folder_swapper.exe"), arguments);
    for (int wait = 0; swapper_->Started() && wait < 1000; ++wait) {
      if (testing_support::ExistsExact(Stop() + ".started")) return true;
      Sleep(10);
    }
    return false;
  }
  // Ends the swapper, every folder back in its place: the number of swaps it made, or -1.
  int StopSwapper() {
    if (!swapper_) return -1;
    (void)Write(Stop(), "", {});
    DWORD code = swapper_->WaitExit(30000);
    swapper_.reset();
    return code == STILL_ACTIVE ? -1 : static_cast<int>(code);
  }

  // The first decoy that is not there as it was made; empty when every one is.
  static std::string MissingDecoy() {
    for (int n = 0; n < kFolders; ++n)
      for (int k = 0; k < kFiles; ++k)
        for (const char* kind : {"plain", "decoy"})
          if (testing_support::ReadExact(File(kind, n, k)) != Bytes(kind, n, k)) return File(kind, n, k);
    return {};
  }

 private:
  static std::string Stop() { return Root() + "stop"; }
  static bool Write(const std::string& path, std::string_view bytes, const FILETIME& time) {
    sys::UniqueHandle file(CreateFileW(sys::ExactForm(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           (time.dwHighDateTime == 0 || SetFileTime(file.Get(), nullptr, nullptr, &time));
  }

  std::unique_ptr<testing_support::Process> swapper_;
};

}  // namespace cleantest
