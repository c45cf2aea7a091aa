/*
 * Carries out the three ways of removing a listed file and turns what the sys layer reports into
 * RemovalOutcome values. RemoveJunkFile picks by mode: recycling goes through
 * sys::RecycleExactFile, deletion opens the listed file as a sys::ExactFile and deletes that
 * handle, and moving checks the target with CheckMoveTarget, then renames or copies into a name
 * from UniqueTargetPath. Every open is checked against the listed record, and a failed check
 * becomes the outcome through OutcomeOf. The overloads without a HeldFolders make one for a single
 * call; a run passes its own so the folders stay held from file to file.
 */
#include "cleanmanager/engine/junk_removal.h"

#include <windows.h>

#include <optional>

#include "sys/files.h"
#include "sys/text.h"

namespace cleanmanager {
namespace {

// Each check maps to the outcome of the same meaning; a value outside the enumeration gives
// kFailed.
RemovalOutcome OutcomeOf(sys::EntryCheck check) {
  switch (check) {
    case sys::EntryCheck::kSame:
      return RemovalOutcome::kRemoved;
    case sys::EntryCheck::kBadName:
      return RemovalOutcome::kBadName;
    case sys::EntryCheck::kGone:
      return RemovalOutcome::kGone;
    case sys::EntryCheck::kFolder:
      return RemovalOutcome::kFolder;
    case sys::EntryCheck::kLink:
      return RemovalOutcome::kLink;
    case sys::EntryCheck::kChanged:
      return RemovalOutcome::kChanged;
    case sys::EntryCheck::kNotOpened:
      return RemovalOutcome::kNotOpened;
    case sys::EntryCheck::kReplaced:
      return RemovalOutcome::kReplaced;
  }
  return RemovalOutcome::kFailed;
}

// The name is tested in the form sys::ExactForm gives, the same form the copy cleanup in
// MoveFileInto deletes.
bool ExistsExactly(const std::string& path) {
  return GetFileAttributesW(sys::ExactForm(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The full form of a folder, lower-cased, with a trailing backslash; empty when it cannot be formed.
std::wstring FullFolder(std::string_view folder) {
  std::wstring wide = sys::Widen(folder);
  if (wide.empty()) return {};
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n == 0) return {};
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);  // the length it needs, with the terminating zero
  }
  // The trailing backslash keeps "c:\junk\" from being a prefix of "c:\junkyard\", and lower case
  // makes the prefix test in CheckMoveTarget ignore case.
  if (full.back() != L'\\') full.push_back(L'\\');
  sys::LowerCaseInPlace(full);
  return full;
}

}  // namespace

// Example: kGone (1) gives message 122 and kInTarget (13) gives 134; the static_assert stops the
// build when kInTarget is no longer 13.
int OutcomeMessage(RemovalOutcome outcome) {
  // The reasons follow the outcomes in order, messages 122 to 134.
  static_assert(static_cast<int>(RemovalOutcome::kInTarget) == 13);
  return outcome == RemovalOutcome::kRemoved ? 0 : 121 + static_cast<int>(outcome);
}

RemovalOutcome RecycleFile(const sys::FileRecord& file) {
  sys::HeldFolders folders;
  return RecycleFile(file, folders);
}

RemovalOutcome RecycleFile(const sys::FileRecord& file, sys::HeldFolders& folders) {
  sys::EntryCheck check = sys::EntryCheck::kSame;
  // check is filled in only for kChecked, where it says which test the file failed.
  switch (sys::RecycleExactFile(file, &check, &folders)) {
    case sys::RecycleResult::kRecycled:
      return RemovalOutcome::kRemoved;
    case sys::RecycleResult::kChecked:
      return OutcomeOf(check);
    case sys::RecycleResult::kNameRefused:
      return RemovalOutcome::kShellRefused;
    case sys::RecycleResult::kNoBin:
      return RemovalOutcome::kNoBin;
    case sys::RecycleResult::kOtherWent:
      return RemovalOutcome::kOtherRecycled;
    case sys::RecycleResult::kFailed:
      break;
  }
  return RemovalOutcome::kFailed;
}

MoveRefusal CheckMoveTarget(std::string_view targetFolder, std::string_view source) {
  // A target of only spaces counts as none given.
  if (sys::Trim(targetFolder).empty()) return MoveRefusal::kNoTarget;
  if (!sys::DirectoryExists(targetFolder)) return MoveRefusal::kTargetMissing;
  if (!source.empty()) {
    std::wstring target = FullFolder(targetFolder);
    // Example: target "C:\Junk" and source folder "c:\junk\old" are refused, while "c:\junkyard"
    // is not; a path that cannot be formed also refuses the move.
    std::wstring sourceFolder = FullFolder(sys::ExtractFilePath(source));
    if (target.empty() || sourceFolder.empty() || sourceFolder.starts_with(target))
      return MoveRefusal::kSourceInsideTarget;
  }
  return MoveRefusal::kNone;
}

// Example: with "report.txt" and "report (2).txt" taken, this gives "report (3).txt"; a name
// without extension gets " (2)" at its end.
std::string UniqueTargetPath(std::string_view targetFolder, std::string_view fileName) {
  std::string folder = sys::IncludeTrailingBackslash(targetFolder);
  std::string candidate = folder + std::string(fileName);
  std::string extension = sys::ExtractFileExt(fileName);
  std::string stem(fileName.substr(0, fileName.size() - extension.size()));
  // There is no upper bound; the loop stops at the first name that does not exist.
  for (int n = 2; ExistsExactly(candidate); ++n) candidate = folder + stem + " (" + std::to_string(n) + ")" + extension;
  return candidate;
}

RemovalOutcome MoveFileInto(const sys::FileRecord& file, std::string_view targetFolder) {
  sys::HeldFolders folders;
  return MoveFileInto(file, targetFolder, folders);
}

RemovalOutcome MoveFileInto(const sys::FileRecord& file, std::string_view targetFolder, sys::HeldFolders& folders) {
  switch (CheckMoveTarget(targetFolder, file.folder)) {
    case MoveRefusal::kNone:
      break;
    case MoveRefusal::kSourceInsideTarget:
      return RemovalOutcome::kInTarget;
    case MoveRefusal::kNoTarget:
    case MoveRefusal::kTargetMissing:
      return RemovalOutcome::kNoTarget;
  }
  sys::ExactFile source = sys::ExactFile::Open(file, folders);
  if (!source) return OutcomeOf(source.Check());
  // A name taken between the choice and the rename is passed over, never replaced.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string to = UniqueTargetPath(targetFolder, file.name);
    if (source.MoveTo(to)) return RemovalOutcome::kRemoved;
    DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
    // Only a move across volumes goes on to the copy; any other error ends the move.
    if (error != ERROR_NOT_SAME_DEVICE) return RemovalOutcome::kFailed;
    // Another volume: the bytes are copied from the checked file itself, opened again to read them.
    source.Close();
    source = sys::ExactFile::Open(file, folders, true);
    if (!source) return OutcomeOf(source.Check());
    if (!source.CopyTo(to)) {
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return RemovalOutcome::kFailed;
    }
    // The source is deleted only when the copy's size equals the listed size; otherwise the copy
    // is made writable and deleted and the source stays.
    std::optional<sys::FileRecord> copy = sys::FileRecord::Of(to);
    if (copy && copy->size == file.size && source.Delete()) return RemovalOutcome::kRemoved;
    // The copy is this call's own new file.
    std::wstring made = sys::ExactForm(to);
    SetFileAttributesW(made.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(made.c_str());
    return RemovalOutcome::kFailed;
  }
  return RemovalOutcome::kFailed;
}

RemovalOutcome RemoveJunkFile(const sys::FileRecord& file, RemovalMode mode, std::string_view targetFolder,
                              sys::HeldFolders& folders) {
  switch (mode) {
    case RemovalMode::kRecycle:
      return RecycleFile(file, folders);
    case RemovalMode::kDelete: {
      // The delete acts on the opened handle, so it removes the file the checks passed and not
      // whatever has its name later.
      sys::ExactFile found = sys::ExactFile::Open(file, folders);
      if (!found) return OutcomeOf(found.Check());
      return found.Delete() ? RemovalOutcome::kRemoved : RemovalOutcome::kFailed;
    }
    case RemovalMode::kMove:
      return MoveFileInto(file, targetFolder, folders);
  }
  return RemovalOutcome::kFailed;
}

}  // namespace cleanmanager
