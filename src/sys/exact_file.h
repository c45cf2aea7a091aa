// Acting on exactly the file a folder listing showed, never on a sibling, on another file that took its
// place, or on what a link leads to.
//
// A path that travels as text from a listing to a later delete, move or rewrite is resolved again by
// each call it reaches, and the tree can change in between. FileRecord keeps what the listing showed,
// with the entry's identity (volume serial number and file id, its folder's too); ExactFile opens the
// entry once by its exact name, without following a link, checks it against the record and then acts
// through that same handle, so that check and act cannot be split:
// - The entry is opened by the "\\?\" form of its path: plain path handling drops a name's trailing dots
//   and blanks ("notes.txt." would open "notes.txt") and turns "con.tmp" into the console. A name no
//   Win32 call can open (one holding * ? < > | " : \, as names made on a Unix host can) is refused.
// - The folders that lead to it are held open without delete sharing while it is acted on (HeldFolders),
//   the last one checked to be the folder it was listed in, and so is the file itself while it is deleted
//   or moved: no program of the system can rename, move or replace them in between. (Wine renames what
//   is at the path a handle was opened by when the rename comes, and deletes at the close what is there
//   then if it is still the same file.)
// - A link is never acted on or through. On Windows the entry opened with FILE_FLAG_OPEN_REPARSE_POINT
//   carries the reparse attribute. Wine shows a host symbolic link as its target, in the listing and on
//   the handle, and every call made on the link acts on the target; but the final path of the opened
//   handle names the target. So an entry whose final path is not the path it was listed by (its short
//   8.3 components written long) is a link or lies behind one.
// - A folder is never taken for a file, another file is never taken for the one listed, and a file whose
//   size or last-write time changed since the listing is left alone.
// The recycle bin takes a path, not a handle: RecycleExactFile hands the shell the name only after the
// check and only a name the shell reads as that entry, keeps the checked file open while the shell acts
// and then makes sure that the file it holds is the one that went.
//
// Any program that deletes, moves or replaces a file it found earlier uses this: the clean manager's
// removal and folder clearing, the autorun manager's deletes, renames and rewrites of Startup entries.
// It is the one place that forms the "\\?\" path of an entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/handles.h"

namespace sys {

// What a listing showed of one file.
struct FileRecord {
  std::string folder;  // the listed folder's full path with its trailing backslash (C: or UNC form)
  std::string name;    // the name as the listing gave it
  DWORD attributes = 0;
  uint64_t size = 0;
  FILETIME lastWrite{};
  // Its identity: the volume's serial number (0: not compared, for a listing read through a folder held
  // by the same run), its file id and its folder's. A record without a file id matches no file.
  DWORD volume = 0;
  uint64_t fileId = 0;
  uint64_t folderId = 0;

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
  kReplaced,   // another file, or another folder of its folder's name, is there now
};

// The file id of the handle's entry on its volume; 0 when it cannot be read. One quick request.
uint64_t FileIdOf(HANDLE handle);
// The serial number of the volume the handle's entry lies on; 0 when it cannot be read, and for an entry
// outside every drive under Wine. The system takes ~2 ms to tell it.
DWORD VolumeSerialOf(HANDLE handle);

// The folders leading to the files a run of removals acts on, held while it acts. Each is opened by its
// exact name without following a link, checked to be a plain folder reached by that path, and held
// without delete sharing, so that no program of the system can rename, move or replace it meanwhile
// (a process of the host beneath Wine is not bound by sharing). The files of one folder, one after
// another, reuse what is held. It also keeps what it learnt of each volume, asked once: its serial
// number and whether it has a recycle bin (the bin's size costs a read of all its items).
class HeldFolders {
 public:
  HeldFolders() = default;
  HeldFolders(const HeldFolders&) = delete;
  HeldFolders& operator=(const HeldFolders&) = delete;

  // Holds the folder (a full path) and every folder above it below its root; the folders held for the
  // last call that lead to it stay held. The folder itself must be the one with folderId (0: not
  // compared) on the volume with that serial number (0: not compared): kReplaced otherwise.
  // forRemoval: it is held so that RemoveLast can remove it. When it is not kSame, the folder and what
  // the call held above it are let go.
  [[nodiscard]] EntryCheck Hold(std::string_view folder, DWORD volume, uint64_t folderId, bool forRemoval = false);
  // The innermost folder held (nullptr when none).
  HANDLE Last() const;
  // Removes the innermost folder, held for removal, through its handle when it is empty, and lets go of it.
  [[nodiscard]] bool RemoveLast();
  // Lets go of every folder.
  void Release();

  // The serial number of the volume of the full path's drive or share, and whether it has a recycle bin.
  DWORD VolumeSerial(std::wstring_view path);
  bool HasRecycleBin(std::wstring_view path);

 private:
  struct Level {
    std::wstring exact;  // its "\\?\" path, without a trailing backslash
    UniqueHandle handle;
    bool removable = false;
  };
  struct Volume {
    std::wstring root;  // "\\?\X:\" or "\\?\UNC\server\share\"
    DWORD serial = 0;
    int bin = -1;  // 1 when it has a recycle bin, 0 when not, -1 not asked yet
  };
  Volume& VolumeOf(std::wstring_view path);

  std::vector<Level> levels_;
  std::vector<Volume> volumes_;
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

enum class RecycleResult {
  kRecycled,
  kChecked,      // the check refused the entry: see the ExactFile's check
  kNameRefused,  // a name or a length the shell would read as another path (or fail on)
  kNoBin,        // no recycle bin to report on: the shell would delete for good
  kFailed,       // the shell failed, or the file is still there, or it was deleted for good
  kOtherWent,    // the shell took another file that had come to its name: the checked file stays
};
// Checks the entry as ExactFile does (its folders held by folders, or for this call) and hands it to
// the recycle bin, keeping it open: recycled only when the file it holds went into the bin. check
// receives the check's outcome.
[[nodiscard]] RecycleResult RecycleExactFile(const FileRecord& record, EntryCheck* check = nullptr,
                                             HeldFolders* folders = nullptr);

// What ExactFile::OpenPresent accepts besides a plain file.
enum class EntryKinds { kFiles, kFilesAndFolders };

class ExactFile {
 public:
  // Opens the entry the record names and checks it, with its folders held by folders (they stay held
  // for the run's next file). The handle stays open only when the check is kSame, and it lets no other
  // handle delete or rename the file. forReading adds read access (to copy the file's bytes).
  [[nodiscard]] static ExactFile Open(const FileRecord& record, HeldFolders& folders, bool forReading = false);
  // The same, its folders held while it lives.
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
  // Closes the handle.
  void Close() { handle_.Reset(); }

 private:
  friend RecycleResult RecycleExactFile(const FileRecord&, EntryCheck*, HeldFolders*);
  // Opens the record's entry, its folders held, with the access and sharing, and checks it.
  static ExactFile OpenListed(const FileRecord& record, HeldFolders& folders, DWORD access, DWORD share);
  // Opens exact with the access and sharing and checks the entry; a record also has its identity, size
  // and time compared.
  static ExactFile OpenChecked(const std::wstring& exact, DWORD access, DWORD share, bool folders,
                               const FileRecord* record);

  std::unique_ptr<HeldFolders> ownFolders_;  // before handle_: the file goes before its folders
  UniqueHandle handle_;
  EntryCheck check_ = EntryCheck::kGone;
};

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
