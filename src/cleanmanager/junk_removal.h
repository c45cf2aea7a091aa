// Removing found files: deletion, the recycle bin, or a move into a folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cleanmanager {

enum class RemovalMode { kRecycle, kDelete, kMove };

// Sends a file to the recycle bin. True only when the shell reports success, no operation was
// aborted and the file is gone; a shell that would delete for good instead is not asked.
bool RecycleFile(std::string_view path);

enum class MoveRefusal { kNone, kNoTarget, kTargetMissing, kSourceInsideTarget };
// Whether files may be moved into the folder: it must be given and exist, and the file must not lie in it.
MoveRefusal CheckMoveTarget(std::string_view targetFolder, std::string_view source = {});

// A name in the folder for the file that no entry has yet: the file's own name, else "name (2).ext", ...
std::string UniqueTargetPath(std::string_view targetFolder, std::string_view fileName);

// Moves a file into the folder under a unique name. Done only when the source is gone and the copy
// has the source's size; a copy whose source could not be deleted is removed again.
bool MoveFileInto(std::string_view source, std::string_view targetFolder);

// Removes one file by the mode (targetFolder for kMove).
bool RemoveJunkFile(std::string_view path, RemovalMode mode, std::string_view targetFolder);

}  // namespace cleanmanager
