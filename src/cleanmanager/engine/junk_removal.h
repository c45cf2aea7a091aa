// Removing found files: deletion, the recycle bin, or a move into a folder. Each acts on exactly the
// entry the search listed (sys/exact_file.h): opened by its exact name, never through a link, with the
// folders leading to it held, and only while it is still the listed file, of the same size and
// last-write time, in the listed folder. A run of removals holds its folders in one sys::HeldFolders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sys/exact_file.h"

namespace cleanmanager {

enum class RemovalMode { kRecycle, kDelete, kMove };

// How the removal of one file ended.
enum class RemovalOutcome {
  kRemoved,
  kGone,           // no longer there
  kBadName,        // a name Win32 cannot open
  kFolder,         // a folder now
  kLink,           // a link, or reached through one
  kChanged,        // its size or last-write time changed since the search
  kNotOpened,      // in use or not accessible
  kShellRefused,   // a name or length the recycle bin cannot take as it is
  kNoBin,          // no recycle bin (the shell would delete for good)
  kNoTarget,       // move mode without a usable target folder
  kFailed,         // the deletion, move or recycling itself failed
  kReplaced,       // another file, or a folder other than the one searched, has its place now
  kOtherRecycled,  // the recycle bin took another file that had come to its name; this one stays
  kInTarget,       // move mode: it lies in the folder to move to
};
// The message that gives the reason a row was not removed (its tool tip); 0 for kRemoved.
int OutcomeMessage(RemovalOutcome outcome);

// Sends the listed file to the recycle bin. Removed only when the shell reports success and the file
// the removal holds open is the one that went into the bin; a shell that would delete for good instead
// is not asked.
[[nodiscard]] RemovalOutcome RecycleFile(const sys::FileRecord& file, sys::HeldFolders& folders);
[[nodiscard]] RemovalOutcome RecycleFile(const sys::FileRecord& file);

enum class MoveRefusal { kNone, kNoTarget, kTargetMissing, kSourceInsideTarget };
// Whether files may be moved into the folder: it must be given and exist, and the file must not lie in it.
MoveRefusal CheckMoveTarget(std::string_view targetFolder, std::string_view source = {});

// A name in the folder for the file that no entry has yet: the file's own name, else "name (2).ext", ...
std::string UniqueTargetPath(std::string_view targetFolder, std::string_view fileName);

// Moves the listed file into the folder under a unique name, never replacing an entry there: renamed
// on one volume; across volumes copied from the checked file, which goes only once the copy is whole
// (a copy whose source cannot be deleted is removed again).
[[nodiscard]] RemovalOutcome MoveFileInto(const sys::FileRecord& file, std::string_view targetFolder,
                                          sys::HeldFolders& folders);
[[nodiscard]] RemovalOutcome MoveFileInto(const sys::FileRecord& file, std::string_view targetFolder);

// Removes one listed file by the mode (targetFolder for kMove), its folders held by folders.
[[nodiscard]] RemovalOutcome RemoveJunkFile(const sys::FileRecord& file, RemovalMode mode,
                                            std::string_view targetFolder, sys::HeldFolders& folders);

}  // namespace cleanmanager
