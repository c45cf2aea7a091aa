// Fixtures of the clean manager's tests: a tree of junk and non-junk files, a shortcut judge, the
// staged folder link, and a gate that holds a worker thread at a known point.
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "cleanmanager/engine/disk_scan.h"
#include "cleanmanager/messages.h"
#include "cleanmanager/page_host.h"

#include <map>
#include "support/temp_folder.h"
#include "sys/files.h"
#include "sys/shell.h"
#include "sys/text.h"

namespace cleantest {

// Shortcuts judged as the program judges them, against the system's folders.
inline cleanmanager::ShortcutJudge TestJudge() {
  return cleanmanager::SystemShortcutJudge(shared::QuerySystemFolders());
}

inline void WriteShortcut(const std::string& file, const std::string& target) {
  EXPECT_TRUE(sys::EnsureComInitialized());
  sys::ShellLink link;
  sys::ShortcutData data;
  data.target = target;
  EXPECT_TRUE(link.Write(file, data));
}

// Junk by mask, zero-length files, shortcuts, an excluded folder and file, read-only and system files.
struct JunkTree {
  explicit JunkTree(const testing_support::TempFolder& tree) {
    tree.Write("a.tmp", "hello");
    tree.Write("sub\\deeper\\B.BAK", "data");
    tree.Write("~word.doc", "x");
    tree.Write("bx.old", "x");
    tree.Write("dx.old", "x");
    tree.Write("zero.tmp", "");
    tree.Write("zero.txt", "");
    tree.Write("keep.txt", "keep me");
    tree.Write("Recycled\\junk.tmp", "in an excluded folder");
    tree.Write("sub\\NTUSER.DAT.LOG", "an excluded file");
    tree.Write("keep\\protected.tmp", "an excluded file");
    readOnly_ = tree.Write("readonly.tmp", "r");
    SetFileAttributesW(sys::Widen(readOnly_).c_str(), FILE_ATTRIBUTE_READONLY);
    system_ = tree.Write("system.tmp", "s");
    SetFileAttributesW(sys::Widen(system_).c_str(), FILE_ATTRIBUTE_SYSTEM);
    tree.MakeFolder("profiles");
    WriteShortcut(tree.Path() + "\\profiles\\dead.lnk", "C:\\nowhere\\gone.exe");
    WriteShortcut(tree.Path() + "\\profiles\\alive.lnk", tree.Path() + "\\keep.txt");
    tree.Write("profiles\\zero.lnk", "");
    WriteShortcut(tree.Path() + "\\outside_dead.lnk", "C:\\nowhere\\gone.exe");
  }
  // The folder goes with everything in it.
  ~JunkTree() {
    SetFileAttributesW(sys::Widen(readOnly_).c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(sys::Widen(system_).c_str(), FILE_ATTRIBUTE_NORMAL);
  }

 private:
  std::string readOnly_, system_;
};

// prefix + number + suffix.
inline std::string Numbered(std::string_view prefix, int number, std::string_view suffix) {
  std::string name(prefix);
  name += std::to_string(number);
  name += suffix;
  return name;
}

// Staged by the build: clean_fixtures\tree\outside_link -> ..\outside, a folder link out of the tree.
inline std::string LinkFixture() { return sys::ExtractFilePath(sys::ModuleFileName()) + "clean_fixtures\\"; }

// The message table's built-in texts, as the pages show them without a language file.
inline std::string DefaultMessage(int number) {
  static const shared::MessageTable table = [] {
    shared::MessageTable messages;
    messages.Fill(sys::IniReader(), cleanmanager::DefaultMessages(), cleanmanager::AddedMessages());
    return messages;
  }();
  return table[number];
}

class TestHost : public cleanmanager::PageHost {
 public:
  std::string Message(int number) const override { return DefaultMessage(number); }
  std::string Caption() const override { return caption; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetTrayAnimation(bool on) override { animated = on; }
  void SearchCompleted() override { ++completed; }
  bool HasCmdSwitch(const std::string&) const override { return false; }
  const std::string& ProfilesRoot() const override { return profilesRoot; }
  const shared::SystemFolders& SystemFolders() const override { return folders; }
  cleanmanager::ScanFlags& Flags() override { return flags; }
  void SaveListToText(const ui::ListView& list, const std::string& fileName) override { saved = fileName; }
  void LockPages(bool locked) override { pagesLocked = locked; }

  std::string caption = "Zarnik Cleaner", profilesRoot, saved;
  bool animated = false, pagesLocked = false;
  int completed = 0;
  shared::SystemFolders folders = shared::QuerySystemFolders();
  cleanmanager::ScanFlags flags;
};

// Holds a worker at Arrive until the test releases it.
class Gate {
 public:
  void Arrive() {
    std::unique_lock<std::mutex> hold(lock_);
    int me = ++arrivals_;
    changed_.notify_all();
    changed_.wait(hold, [&] { return open_ || releases_ >= me; });
  }
  bool WaitArrivals(int count) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return arrivals_ >= count; });
  }
  int Arrivals() {
    std::lock_guard<std::mutex> hold(lock_);
    return arrivals_;
  }
  void Release() {
    std::lock_guard<std::mutex> hold(lock_);
    ++releases_;
    changed_.notify_all();
  }
  void Open() {
    std::lock_guard<std::mutex> hold(lock_);
    open_ = true;
    changed_.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> hold(lock_);
    arrivals_ = releases_ = 0;
    open_ = false;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  int arrivals_ = 0, releases_ = 0;
  bool open_ = false;
};

}  // namespace cleantest
