// A depth-first walk of a folder tree in listing order. Each folder is opened by its exact name and
// listed through that handle with the entries' file ids (FileIdBothDirectoryInfo, as many entries per
// request as fit in 64 KB): what a program acts on later can be told from another entry that took its
// name. A folder's entries are visited right after the folder itself. Nothing is allocated per entry:
// the entry's texts point into the walker's buffers and are valid during the visit only.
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

// The entries of an open folder with their file ids ("." and ".." among them), read into the buffer,
// as many per request as fit.
class FolderListing {
 public:
  static constexpr size_t kBufferBytes = 64 * 1024;
  // folder is opened with FILE_LIST_DIRECTORY; buffer holds kBufferBytes and outlives the listing.
  FolderListing(HANDLE folder, LONGLONG* buffer) : folder_(folder), buffer_(buffer) {}
  // The next entry, valid until the next call; nullptr at the end (or when it cannot be listed).
  const FILE_ID_BOTH_DIR_INFO* Next();

 private:
  HANDLE folder_;
  LONGLONG* buffer_;
  size_t next_ = SIZE_MAX;  // offset of the next entry in the buffer; SIZE_MAX when it is used up
  bool started_ = false;
};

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
  // The identity the listing gives: the entry's file id and its folder's, on the walked volume.
  uint64_t FileId() const { return fileId_; }
  uint64_t FolderId() const { return folderId_; }
  // The walked volume's serial number, asked on the first call of a walk (the system takes ~2 ms for it;
  // a drive's is asked once for the process).
  DWORD VolumeSerial() const;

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
  uint64_t fileId_ = 0;
  uint64_t folderId_ = 0;
  int depth_ = 0;
  std::wstring* lower_ = nullptr;
  mutable bool lowered_ = false;
  const FolderWalker* walker_ = nullptr;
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
  friend class WalkEntry;
  struct Level {
    UniqueHandle folder;
    FolderListing listing;
    size_t folderLength;  // of path_, with the trailing "\"
    size_t openLength;    // of open_, with the trailing "\"
    uint64_t folderId;
  };
  // Opens path_ (open_ is its exact form) for its listing.
  bool OpenLevel(uint64_t folderId);

  LinkPolicy links_;
  std::wstring path_;  // the folder being listed, spelled as the walk was given it
  std::wstring open_;  // the same in the "\\?\" form, by which it is opened
  std::wstring lower_;
  std::vector<Level> levels_;
  std::vector<std::vector<LONGLONG>> buffers_;  // one per depth, kept from walk to walk
  mutable DWORD volume_ = 0;
  mutable bool volumeKnown_ = false;
};

}  // namespace sys
