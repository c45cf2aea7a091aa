// Acting on exactly the file a folder listing showed, never on a sibling or on what a link leads to.
//
// A path that travels as text from a listing to a later delete, move or rewrite is resolved again by
// each call it reaches, and the tree can change in between. FileRecord keeps what the listing showed;
// ExactFile opens the entry once by its exact name, without following a link, checks it against the
// record and then acts through that same handle, so that check and act cannot be split:
// - The entry is opened by the "\\?\" form of its path: plain path handling drops a name's trailing dots
//   and blanks ("notes.txt." would open "notes.txt") and turns "con.tmp" into the console. A name no
//   Win32 call can open (one holding * ? < > | " : \, as names made on a Unix host can) is refused.
// - A link is never acted on or through. On Windows the entry opened with FILE_FLAG_OPEN_REPARSE_POINT
//   carries the reparse attribute. Wine shows a host symbolic link as its target, in the listing and on
//   the handle, and every call made on the link acts on the target; but the final path of the opened
//   handle names the target. So an entry whose final path is not the path it was listed by is a link or
//   lies behind one (a folder of its path that became a link shows the same way).
// - A folder is never taken for a file, and a file whose size or last-write time changed since the
//   listing is left alone.
// The recycle bin takes a path, not a handle: RecycleExactFile hands the shell the name only after the
// check, and only a name the shell reads as that entry.
//
// Any program that deletes, moves or replaces a file it found earlier uses this: the clean manager's
// removal and folder clearing, the autorun manager's deletes, renames and rewrites of Startup entries.
// It is the one place that forms the "\\?\" path of an entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sys/handles.h"

namespace sys {

// What a listing showed of one file.
struct FileRecord {
  std::string folder;  // the listed folder's full path with its trailing backslash (C: or UNC form)
  std::string name;    // the name as the listing gave it
  DWORD attributes = 0;
  uint64_t size = 0;
  FILETIME lastWrite{};

  std::string Path() const { return folder + name; }
  // The file at path as it is now, read through its exact name without following a link; nullopt when
  // there is no plain file by that name. For a caller that holds a path but no listing of it.
  [[nodiscard]] static std::optional<FileRecord> Of(std::string_view path);
};

enum class EntryCheck {
  kSame,       // the plain file the record describes
  kBadName,    // not a full path, or a name that no Win32 call can open
  kGone,       // nothing by that name now
  kFolder,     // a folder now
  kLink,       // a link, or reached through one
  kChanged,    // its size or last-write time is not what the listing showed
  kNotOpened,  // it could not be opened (in use, access denied); GetLastError() tells
};

// The entry's full path in the "\\?\" form, which Win32 passes on unchanged; empty for a path that is
// not full ("C:x", "\x", "x").
std::wstring ExactForm(std::string_view path);

// Whether plain path handling reads the full path as it is written: no component ending in a dot or a
// blank, no device name, shorter than MAX_PATH. Only such a path may be handed to a call that does not
// take the "\\?\" form (the shell's file operations).
bool PlainFormKeepsPath(std::string_view path);

// The attributes of the entry itself, a link's own rather than its target's; nullopt when it is not
// there or the path is not a full one.
[[nodiscard]] std::optional<DWORD> EntryAttributes(std::string_view path);
// Gives the entry itself these attributes, through a handle opened on it by its exact name without
// following a link; the bits that tell what the entry is (folder, link, compressed, ...) are not set this
// way and stay as they are.
[[nodiscard]] bool SetEntryAttributes(std::string_view path, DWORD attributes);

// What ExactFile::OpenPresent accepts besides a plain file.
enum class EntryKinds { kFiles, kFilesAndFolders };

class ExactFile {
 public:
  // Opens the entry the record names and checks it. The handle stays open only when the check is
  // kSame. forReading adds read access (to copy the file's bytes through the handle).
  [[nodiscard]] static ExactFile Open(const FileRecord& record, bool forReading = false);
  // Opens the entry at a full path as it is now, for a caller that holds the path of an entry it listed
  // or made but no record of its size and time: checked as Open checks (its exact name, no link, a plain
  // file; with kFilesAndFolders a folder too), and the handle may also set the entry's attributes.
  [[nodiscard]] static ExactFile OpenPresent(std::string_view path, EntryKinds kinds = EntryKinds::kFiles);

  EntryCheck Check() const { return check_; }
  explicit operator bool() const { return check_ == EntryCheck::kSame; }
  HANDLE Handle() const { return handle_.Get(); }

  // Deletes the file through the handle (a read-only file is not deleted). The handle is closed after.
  [[nodiscard]] bool Delete();
  // Renames the file through the handle to target (a full path), never replacing an entry of that
  // name: ERROR_ALREADY_EXISTS then, ERROR_NOT_SAME_DEVICE when target is on another volume. The
  // handle is closed after a move, kept after a failure.
  [[nodiscard]] bool MoveTo(std::string_view target);
  // Copies the bytes, last-write time and attributes into a new file at target (never replacing one);
  // a copy that fails half-way is removed again. For a move across volumes, with Open(..., true).
  [[nodiscard]] bool CopyTo(std::string_view target);
  // Gives the entry these attributes through the handle (of one opened with OpenPresent), as
  // SetEntryAttributes does.
  [[nodiscard]] bool SetAttributes(DWORD attributes);
  // Closes the handle (the shell wants the file not held open).
  void Close() { handle_.Reset(); }

 private:
  // Opens exact with the access and checks the entry; a record also has its size and time compared.
  static ExactFile OpenChecked(const std::wstring& exact, DWORD access, bool folders, const FileRecord* record);

  UniqueHandle handle_;
  EntryCheck check_ = EntryCheck::kGone;
};

enum class RecycleResult {
  kRecycled,
  kChecked,      // the check refused the entry: see the ExactFile's check
  kNameRefused,  // a name or a length the shell would read as another path (or fail on)
  kNoBin,        // no recycle bin to report on: the shell would delete for good
  kFailed,       // the shell failed, or the file is still there, or the bin did not grow
};
// Checks the entry as ExactFile does and hands it to the recycle bin. check receives the check's
// outcome.
[[nodiscard]] RecycleResult RecycleExactFile(const FileRecord& record, EntryCheck* check = nullptr);

// The folder a path leads to, as the system knows it.
struct RealFolder {
  std::wstring finalPath;  // without the "\\?\" prefix, for a message
  DWORD volume = 0;
  uint64_t index = 0;
  bool throughLink = false;  // the path as written is not the final path: a link in one of its components
  bool SameAs(const RealFolder& other) const { return volume == other.volume && index == other.index; }
};
// Opens the folder (any spelling: "\\?\", "\\.\", through links) and reports what it is; nullopt when
// it is no existing folder.
[[nodiscard]] std::optional<RealFolder> QueryRealFolder(std::string_view path);

}  // namespace sys
