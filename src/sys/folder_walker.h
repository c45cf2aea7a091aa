// A depth-first walk of a folder tree in listing order (FindFirstFileExW with basic information and
// large fetches). A folder's entries are visited right after the folder itself. Nothing is allocated
// per entry: the entry's texts point into the walker's buffers and are valid during the visit only.
//
// Links (junctions, symbolic links, mount points: every folder that is a reparse point) are reported
// but by default never walked into, so a walk stays inside the tree it was given. Wine shows the
// host's symbolic links as such reparse points.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/handles.h"

namespace sys {

enum class LinkPolicy { kDoNotFollow, kFollow };

// What the visitor wants next. kSkip for a folder leaves its contents out (for a file it is kContinue).
enum class WalkStep { kContinue, kSkip, kStop };

class FolderWalker;

class WalkEntry {
 public:
  std::wstring_view Folder() const { return folder_; }  // the listed folder, with its trailing "\"
  std::wstring_view Name() const { return name_; }
  // The name lower-cased (computed on the first call, in a reused buffer), for MaskSet::Match.
  std::wstring_view LowerName() const;
  DWORD Attributes() const { return attributes_; }
  uint64_t Size() const { return size_; }
  FILETIME LastWriteTime() const { return lastWrite_; }
  int Depth() const { return depth_; }  // 0 for the entries of the walked folder itself

  bool IsFolder() const { return (attributes_ & FILE_ATTRIBUTE_DIRECTORY) != 0; }
  bool IsReparsePoint() const { return (attributes_ & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
  bool IsLink() const { return IsFolder() && IsReparsePoint(); }

  std::wstring FullPath() const;  // folder + name
  std::string Path() const;       // the same as UTF-8

 private:
  friend class FolderWalker;
  std::wstring_view folder_, name_;
  DWORD attributes_ = 0;
  uint64_t size_ = 0;
  FILETIME lastWrite_{};
  int depth_ = 0;
  std::wstring* lower_ = nullptr;
  mutable bool lowered_ = false;
};

class FolderWalker {
 public:
  using Visitor = std::function<WalkStep(const WalkEntry&)>;

  explicit FolderWalker(LinkPolicy links = LinkPolicy::kDoNotFollow) : links_(links) {}

  // Visits every entry below folder ("." and ".." left out). A folder that cannot be listed yields
  // nothing and the walk goes on. False when the visitor stopped the walk.
  bool Walk(std::string_view folder, const Visitor& visit);
  bool Walk(std::wstring_view folder, const Visitor& visit);

 private:
  struct Level {
    FindHandle find;
    size_t folderLength;  // of path_, with the trailing "\"
  };
  bool OpenLevel();

  LinkPolicy links_;
  std::wstring path_;
  std::wstring lower_;
  std::wstring longPath_;
  std::vector<Level> levels_;
  WIN32_FIND_DATAW data_{};
};

}  // namespace sys
