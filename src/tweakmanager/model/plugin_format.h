// The plug-in file vocabulary: section and key names, their defaults, the language and per-system key
// choices and the key-path placeholder. Readers, appliers and editors go through it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/ini.h"

namespace tweakmanager {

namespace plugin_keys {
inline constexpr std::string_view kMain = "main";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kObjects = "objects";
inline constexpr std::string_view kPluginType = "PluginType";
inline constexpr std::string_view kSupport = "Support";
inline constexpr std::string_view kFlags = "flags";
inline constexpr std::string_view kDate = "date";
inline constexpr std::string_view kAuthor = "author";
inline constexpr std::string_view kLanguages = "Languages";
inline constexpr std::string_view kWriteUndo = "writeundo";
inline constexpr std::string_view kIniFileName = "IniFileName";

inline constexpr std::string_view kEnglish = "english";
inline constexpr std::string_view kSubjectsSuffix = "_subjects";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kInfo = "info";
inline constexpr std::string_view kRestrictions = "Restrictions";
inline constexpr std::string_view kTitleSuffix = "_title";
inline constexpr std::string_view kInfoSuffix = "_Info";
inline constexpr std::string_view kItemsSuffix = "_Items";

inline constexpr std::string_view kType = "Type";
inline constexpr std::string_view kLeft = "Left";
inline constexpr std::string_view kWidth = "Width";
inline constexpr std::string_view kHeight = "Height";
inline constexpr std::string_view kTitleType = "titletype";
inline constexpr std::string_view kReadOnly = "readonly";
inline constexpr std::string_view kImage = "Image";
inline constexpr std::string_view kDblList = "DblList";
inline constexpr std::string_view kDblValue = "Dblvalue";
inline constexpr std::string_view kRecommended = "recommended";
inline constexpr std::string_view kDefault = "default";

inline constexpr std::string_view kRootKey = "RootKey";
inline constexpr std::string_view kRootKeyAllUsers = "RootKeyAllUsers";
inline constexpr std::string_view kKeyPath = "KeyPath";
inline constexpr std::string_view kKeyPathAllUsers = "KeyPathAllusers";
inline constexpr std::string_view kValName = "ValName";
inline constexpr std::string_view kValType = "ValType";
inline constexpr std::string_view kValTrue = "ValTrue";
inline constexpr std::string_view kValFalse = "ValFalse";
inline constexpr std::string_view kCaseSensitivity = "CaseSensitivity";
inline constexpr std::string_view kReadType = "readtype";
inline constexpr std::string_view kDeleteKey = "Delete_key";
inline constexpr std::string_view kDeleteKeyPath = "Delete_key_path";
inline constexpr std::string_view kDeleteValueIfEmpty = "Delete_value_if_empty";
inline constexpr std::string_view kDeleteKeyIfEmpty = "Delete_key_if_empty";
inline constexpr std::string_view kBitState = "BitState";
inline constexpr std::string_view kBitNum = "BitNum";
inline constexpr std::string_view kBinSize = "Binsize";
inline constexpr std::string_view kScale = "Scale";
inline constexpr std::string_view kMinValue = "minvalue";
inline constexpr std::string_view kMaxValue = "maxvalue";
inline constexpr std::string_view kIncrement = "increment";
inline constexpr std::string_view kValCase = "ValCase";
inline constexpr std::string_view kPassword = "Password";
inline constexpr std::string_view kColor = "Color";
inline constexpr std::string_view kDialogButton = "DialogButton";
inline constexpr std::string_view kDialogFilter = "dialogfiltr";
inline constexpr std::string_view kRun = "Run";

inline constexpr std::string_view kSection = "Section";
inline constexpr std::string_view kPath = "Path";
inline constexpr std::string_view kStretch = "Stretch";

inline constexpr std::string_view kExecute = "Execute";
}  // namespace plugin_keys

inline constexpr std::string_view kDefaultFileFilter = "*.*|*.*";
inline constexpr std::string_view kDefaultPictureFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|"
    "Metafiles (*.wmf)|*.wmf";
inline constexpr std::string_view kOutlookIdPlaceholder = "outlook_id";
inline constexpr std::string_view kOutlookId = "{32466686778978098898909}";

// Where an object's title label stands; kNone for any text other than the four names.
enum class TitlePlacement { kNone, kRight, kTop, kLeft, kBottom };

// One line of [Execute] that does something, in file order.
struct ExecuteEntry {
  enum class Kind { kRefresh, kRun };
  Kind kind;
  std::string key;
  std::string value;
};

// A plug-in file read through either kind of INI source (which must outlive it), for one LanguageName
// and one OsCode. Object accessors take the object's section name.
class PluginFile {
 public:
  PluginFile(const sys::IniSource& ini, std::string languageName, std::string osCode);
  PluginFile(const sys::IniSource&& ini, std::string languageName, std::string osCode) = delete;

  const sys::IniSource& Ini() const { return ini_; }
  const std::string& FileName() const { return ini_.FileName(); }
  const std::string& LanguageName() const { return languageName_; }
  const std::string& OsCode() const { return osCode_; }

  // [main]
  std::string Version() const;
  std::vector<std::string> Objects() const;  // SplitToList at ","
  std::string PluginType() const;            // lower-cased; "registry" when missing or empty
  std::string Support() const;
  bool Supports(std::string_view osCode) const;  // osCode occurs in Support, with regard to case
  bool IsSupported() const { return Supports(osCode_); }
  std::string Flags() const;
  bool HasFlag(std::string_view word) const;  // lower-cased flags contain the lower-cased word
  bool IsDangerous() const { return HasFlag("danger"); }
  std::string DateText() const;
  std::chrono::year_month_day Date() const;  // throws shared::ConvertError for a text that is no date
  std::string Author() const;
  std::string Languages() const;
  bool WriteUndo() const;
  std::string IniFileName() const;

  // [LanguageName] when the file has that section, else [english]; likewise for the subjects.
  const std::string& LanguageSection() const { return languageSection_; }
  const std::string& SubjectsSection() const { return subjectsSection_; }
  std::string Text(std::string_view key, std::string_view fallback = "") const;  // of LanguageSection
  std::string Name(std::string_view fallback) const { return Text(plugin_keys::kName, fallback); }
  std::string Info() const { return Text(plugin_keys::kInfo); }
  std::string Restrictions() const { return Text(plugin_keys::kRestrictions); }
  std::string Title(std::string_view object, std::string_view fallback = "") const;
  std::string ObjectInfo(std::string_view object) const;
  std::vector<std::string> Items(std::string_view object) const;  // SplitToList at ","
  // Values of the subjects section's entries, in file order.
  std::vector<std::string> Subjects() const;

  // Per-system keys: key + OsCode when the object's section has it, else key.
  std::string SystemKey(std::string_view object, std::string_view key) const;
  bool HasSystemKey(std::string_view object, std::string_view key) const;  // plain or per system
  std::string ReadSystem(std::string_view object, std::string_view key, std::string_view fallback = "") const;
  std::optional<std::string> ReadSystemIfExists(std::string_view object, std::string_view key) const;

  // Keys of every kind.
  std::string Type(std::string_view object) const;  // lower-cased
  int Left(std::string_view object) const;          // 8
  int Width(std::string_view object, int fallback) const;
  int Height(std::string_view object, int fallback) const;
  std::string TitleType(std::string_view object) const;  // "Right"
  TitlePlacement Placement(std::string_view object) const;
  bool ReadOnly(std::string_view object) const;
  std::string Image(std::string_view object) const;
  std::vector<std::string> DblList(std::string_view object) const;
  std::string DblValue(std::string_view object) const;
  std::optional<std::string> Recommended(std::string_view object) const;               // per system
  std::string Default(std::string_view object, std::string_view fallback = "") const;  // per system

  // Registry objects. In all-users mode an all-users root or path (plain or per system) is used when present.
  bool HasAllUsersRoot(std::string_view object) const;
  bool HasAllUsersPath(std::string_view object) const;
  bool IsAllUsersObject(std::string_view object) const { return HasAllUsersRoot(object) || HasAllUsersPath(object); }
  std::string RootKey(std::string_view object, bool allUsersMode) const;  // upper-cased
  std::string KeyPath(std::string_view object, bool allUsersMode) const;  // placeholder not expanded
  std::string ValName(std::string_view object) const;
  std::string ValType(std::string_view object, std::string_view fallback) const;  // upper-cased
  std::optional<std::string> ValTrue(std::string_view object) const;
  std::optional<std::string> ValFalse(std::string_view object) const;
  bool CaseSensitive(std::string_view object) const;     // true
  bool ReadsValueExists(std::string_view object) const;  // readtype "valueexists"
  // Delete_key when present: true means checked = key absent.
  std::optional<bool> DeleteKey(std::string_view object) const;
  std::string DeleteKeyPath(std::string_view object) const;
  bool DeleteValueIfEmpty(std::string_view object) const;
  bool DeleteKeyIfEmpty(std::string_view object) const;
  bool BitState(std::string_view object) const;
  int BitNum(std::string_view object) const;    // 0
  int BinSize(std::string_view object) const;   // 4
  double Scale(std::string_view object) const;  // 1; "." as separator
  int MinValue(std::string_view object) const;
  int MaxValue(std::string_view object) const;
  int Increment(std::string_view object) const;  // 1
  std::vector<std::string> ValCase(std::string_view object) const;
  bool Password(std::string_view object) const;
  bool Color(std::string_view object) const;
  std::string DialogButton(std::string_view object) const;  // lower-cased
  std::string DialogFilter(std::string_view object) const;  // default by DialogButton
  std::string Run(std::string_view object) const;           // per system

  // Ini objects.
  std::string IniSection(std::string_view object) const;  // per system
  std::string IniValType(std::string_view object) const;  // per system, lower-cased, "string"
  std::string PicturePath(std::string_view object) const;
  bool Stretch(std::string_view object) const;
  // Dll objects: Run, not per system.
  std::string DllRun(std::string_view object) const;

  // [Execute]: keys containing "refreshwindow" (ignoring case) and "run"; other keys are left out.
  std::vector<ExecuteEntry> ExecuteEntries() const;

  // Resolves the first placeholder name "[x]" of a path: "outlook_id" gives the fixed id, else key x of
  // [LanguageName] (no english fallback), else x; every "[x]" is replaced, ignoring case.
  std::string ExpandKeyPath(std::string_view path) const;

 private:
  std::string Read(std::string_view object, std::string_view key, std::string_view fallback = "") const;
  int ReadInt(std::string_view object, std::string_view key, int fallback) const;
  bool ReadBool(std::string_view object, std::string_view key, bool fallback) const;

  const sys::IniSource& ini_;
  std::string languageName_;
  std::string osCode_;
  std::string languageSection_;
  std::string subjectsSection_;
};

}  // namespace tweakmanager
