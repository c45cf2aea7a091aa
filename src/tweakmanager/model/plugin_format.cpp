/*
 * Reads a plug-in description file through the given IniSource and returns each setting as a typed
 * value with its default. The constructor fixes, once, which sections supply texts and subjects:
 * the chosen language's, or the kEnglish ones when those are missing. Per-object reads go through
 * SystemKey, which prefers the key with the OS code appended when the object has it. ReadSystem,
 * ReadSystemIfExists and the registry and ini getters therefore all pick the variant for the
 * running system. Every getter reads the source again at each call.
 */
#include "tweakmanager/model/plugin_format.h"

#include <utility>

#include "shared/date_dots.h"
#include "shared/split_list.h"
#include "sys/text.h"

namespace tweakmanager {

namespace keys = plugin_keys;

namespace {

std::string Joined(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

}  // namespace

// Only the section choice is cached. The text section and the subjects section are chosen
// independently: with no [German] section but a German_subjects section, texts come from kEnglish
// while subjects come from German_subjects.
PluginFile::PluginFile(const sys::IniSource& ini, std::string languageName, std::string osCode)
    : ini_(ini), languageName_(std::move(languageName)), osCode_(std::move(osCode)) {
  languageSection_ = ini_.SectionExists(languageName_) ? languageName_ : std::string(keys::kEnglish);
  std::string subjects = Joined(languageName_, keys::kSubjectsSuffix);
  subjectsSection_ = ini_.SectionExists(subjects) ? subjects : Joined(keys::kEnglish, keys::kSubjectsSuffix);
}

std::string PluginFile::Read(std::string_view object, std::string_view key, std::string_view fallback) const {
  return ini_.ReadString(object, key, fallback);
}

int PluginFile::ReadInt(std::string_view object, std::string_view key, int fallback) const {
  // An absent key reads as an empty text, so both an absent and a non-numeric value give fallback.
  return sys::StrToIntDef(ini_.ReadString(object, key, ""), fallback);
}

bool PluginFile::ReadBool(std::string_view object, std::string_view key, bool fallback) const {
  return ini_.ReadBool(object, key, fallback);
}

// [main]

std::string PluginFile::Version() const { return Read(keys::kMain, keys::kVersion); }

std::vector<std::string> PluginFile::Objects() const {
  return shared::SplitToList(Read(keys::kMain, keys::kObjects), ',');
}

// Lower-cased, and an absent or empty PluginType counts as "registry".
std::string PluginFile::PluginType() const {
  std::string type = sys::LowerCase(Read(keys::kMain, keys::kPluginType));
  return type.empty() ? "registry" : type;
}

std::string PluginFile::Support() const { return Read(keys::kMain, keys::kSupport); }

// A substring test on the raw support text, not a comparison item by item, so a code that occurs
// inside a longer code also matches.
bool PluginFile::Supports(std::string_view osCode) const { return sys::Contains(Support(), osCode); }

std::string PluginFile::Flags() const { return Read(keys::kMain, keys::kFlags); }

// Both sides are lower-cased, so HasFlag("Danger") matches a flags text of "DANGER", or any text
// containing the word.
bool PluginFile::HasFlag(std::string_view word) const {
  return sys::Contains(sys::LowerCase(Flags()), sys::LowerCase(word));
}

std::string PluginFile::DateText() const { return Read(keys::kMain, keys::kDate); }

// Nothing is caught here: a DateText that StrToDateDots cannot parse makes the ConvertError it
// throws reach the caller.
std::chrono::year_month_day PluginFile::Date() const { return shared::StrToDateDots(DateText()); }

std::string PluginFile::Author() const { return Read(keys::kMain, keys::kAuthor); }

std::string PluginFile::Languages() const { return Read(keys::kMain, keys::kLanguages); }

bool PluginFile::WriteUndo() const { return ReadBool(keys::kMain, keys::kWriteUndo, false); }

std::string PluginFile::IniFileName() const { return Read(keys::kMain, keys::kIniFileName); }

// Texts

std::string PluginFile::Text(std::string_view key, std::string_view fallback) const {
  return Read(languageSection_, key, fallback);
}

// Per-object texts are keyed by the object name joined with a suffix and read from the text
// section chosen at construction, with no per-system variant.
std::string PluginFile::Title(std::string_view object, std::string_view fallback) const {
  return Text(Joined(object, keys::kTitleSuffix), fallback);
}

std::string PluginFile::ObjectInfo(std::string_view object) const { return Text(Joined(object, keys::kInfoSuffix)); }

std::vector<std::string> PluginFile::Items(std::string_view object) const {
  return shared::SplitToList(Text(Joined(object, keys::kItemsSuffix)), ',');
}

std::vector<std::string> PluginFile::Subjects() const {
  std::vector<std::string> subjects;
  // Values come in the order ReadSection lists the keys, whatever their names; unlike the editor's
  // load, the key names are not used as indexes.
  for (const std::string& key : ini_.ReadSection(subjectsSection_)) subjects.push_back(Read(subjectsSection_, key));
  return subjects;
}

// Per-system keys

std::string PluginFile::SystemKey(std::string_view object, std::string_view key) const {
  // With osCode "XP" and key "Default", "DefaultXP" is used when the object has it, and the plain
  // key otherwise. An empty osCode always selects the plain key.
  std::string variant = Joined(key, osCode_);
  return !osCode_.empty() && ini_.ValueExists(object, variant) ? variant : std::string(key);
}

// True when either the per-system variant or the plain key exists.
bool PluginFile::HasSystemKey(std::string_view object, std::string_view key) const {
  return ini_.ValueExists(object, SystemKey(object, key));
}

std::string PluginFile::ReadSystem(std::string_view object, std::string_view key, std::string_view fallback) const {
  return Read(object, SystemKey(object, key), fallback);
}

// Tells an absent key apart from one that is present but empty, which a Read with an empty
// fallback cannot do.
std::optional<std::string> PluginFile::ReadSystemIfExists(std::string_view object, std::string_view key) const {
  std::string name = SystemKey(object, key);
  if (!ini_.ValueExists(object, name)) return std::nullopt;
  return Read(object, name);
}

// Keys of every kind

std::string PluginFile::Type(std::string_view object) const { return sys::LowerCase(Read(object, keys::kType)); }

// Left defaults to 8, while Width and Height take the caller's default.
int PluginFile::Left(std::string_view object) const { return ReadInt(object, keys::kLeft, 8); }

int PluginFile::Width(std::string_view object, int fallback) const { return ReadInt(object, keys::kWidth, fallback); }

int PluginFile::Height(std::string_view object, int fallback) const { return ReadInt(object, keys::kHeight, fallback); }

std::string PluginFile::TitleType(std::string_view object) const { return Read(object, keys::kTitleType, "Right"); }

// Compared without regard to case. TitleType defaults to "Right", so only an unknown text gives
// kNone.
TitlePlacement PluginFile::Placement(std::string_view object) const {
  std::string type = TitleType(object);
  if (sys::SameText(type, "right")) return TitlePlacement::kRight;
  if (sys::SameText(type, "top")) return TitlePlacement::kTop;
  if (sys::SameText(type, "left")) return TitlePlacement::kLeft;
  if (sys::SameText(type, "bottom")) return TitlePlacement::kBottom;
  return TitlePlacement::kNone;
}

bool PluginFile::ReadOnly(std::string_view object) const { return ReadBool(object, keys::kReadOnly, false); }

std::string PluginFile::Image(std::string_view object) const { return Read(object, keys::kImage); }

std::vector<std::string> PluginFile::DblList(std::string_view object) const {
  return shared::SplitToList(Read(object, keys::kDblList), ',');
}

std::string PluginFile::DblValue(std::string_view object) const { return Read(object, keys::kDblValue); }

std::optional<std::string> PluginFile::Recommended(std::string_view object) const {
  return ReadSystemIfExists(object, keys::kRecommended);
}

std::string PluginFile::Default(std::string_view object, std::string_view fallback) const {
  return ReadSystem(object, keys::kDefault, fallback);
}

// Registry objects

bool PluginFile::HasAllUsersRoot(std::string_view object) const { return HasSystemKey(object, keys::kRootKeyAllUsers); }

bool PluginFile::HasAllUsersPath(std::string_view object) const { return HasSystemKey(object, keys::kKeyPathAllUsers); }

// The all-users root is used only in all-users mode and only when the object has kRootKeyAllUsers,
// per-system or plain. Otherwise kRootKey is read with HKEY_CURRENT_USER as its default. Both
// results are upper-cased.
std::string PluginFile::RootKey(std::string_view object, bool allUsersMode) const {
  if (allUsersMode && HasAllUsersRoot(object))
    return sys::UpperCase(ReadSystem(object, keys::kRootKeyAllUsers, "HKEY_LOCAL_MACHINE"));
  return sys::UpperCase(ReadSystem(object, keys::kRootKey, "HKEY_CURRENT_USER"));
}

// Chooses the path the same way as RootKey, but leaves its case unchanged and has an empty
// default.
std::string PluginFile::KeyPath(std::string_view object, bool allUsersMode) const {
  if (allUsersMode && HasAllUsersPath(object)) return ReadSystem(object, keys::kKeyPathAllUsers);
  return ReadSystem(object, keys::kKeyPath);
}

std::string PluginFile::ValName(std::string_view object) const { return ReadSystem(object, keys::kValName); }

std::string PluginFile::ValType(std::string_view object, std::string_view fallback) const {
  return sys::UpperCase(ReadSystem(object, keys::kValType, fallback));
}

std::optional<std::string> PluginFile::ValTrue(std::string_view object) const {
  return ReadSystemIfExists(object, keys::kValTrue);
}

std::optional<std::string> PluginFile::ValFalse(std::string_view object) const {
  return ReadSystemIfExists(object, keys::kValFalse);
}

// Defaults to true, unlike the other boolean keys here, which default to false.
bool PluginFile::CaseSensitive(std::string_view object) const { return ReadBool(object, keys::kCaseSensitivity, true); }

bool PluginFile::ReadsValueExists(std::string_view object) const {
  return sys::SameText(Read(object, keys::kReadType), "valueexists");
}

// nullopt when the object has no kDeleteKey entry, so callers can tell an unset key from one set
// to false.
std::optional<bool> PluginFile::DeleteKey(std::string_view object) const {
  if (!ini_.ValueExists(object, keys::kDeleteKey)) return std::nullopt;
  return ReadBool(object, keys::kDeleteKey, false);
}

std::string PluginFile::DeleteKeyPath(std::string_view object) const { return Read(object, keys::kDeleteKeyPath); }

bool PluginFile::DeleteValueIfEmpty(std::string_view object) const {
  return ReadBool(object, keys::kDeleteValueIfEmpty, false);
}

bool PluginFile::DeleteKeyIfEmpty(std::string_view object) const {
  return ReadBool(object, keys::kDeleteKeyIfEmpty, false);
}

bool PluginFile::BitState(std::string_view object) const { return ReadBool(object, keys::kBitState, false); }

int PluginFile::BitNum(std::string_view object) const { return ReadInt(object, keys::kBitNum, 0); }

// BinSize defaults to 4. MinValue and MaxValue both default to 0, and Increment defaults to 1.
int PluginFile::BinSize(std::string_view object) const { return ReadInt(object, keys::kBinSize, 4); }

// An absent or unparsable Scale gives 1.0, so a spin edit's stored value is shown unscaled.
double PluginFile::Scale(std::string_view object) const {
  return sys::StrToFloatDotDef(Read(object, keys::kScale), 1.0);
}

int PluginFile::MinValue(std::string_view object) const { return ReadInt(object, keys::kMinValue, 0); }

int PluginFile::MaxValue(std::string_view object) const { return ReadInt(object, keys::kMaxValue, 0); }

int PluginFile::Increment(std::string_view object) const { return ReadInt(object, keys::kIncrement, 1); }

std::vector<std::string> PluginFile::ValCase(std::string_view object) const {
  return shared::SplitToList(Read(object, keys::kValCase), ',');
}

bool PluginFile::Password(std::string_view object) const { return ReadBool(object, keys::kPassword, false); }

bool PluginFile::Color(std::string_view object) const { return ReadBool(object, keys::kColor, false); }

std::string PluginFile::DialogButton(std::string_view object) const {
  return sys::LowerCase(Read(object, keys::kDialogButton));
}

std::string PluginFile::DialogFilter(std::string_view object) const {
  // The default filter depends on the dialog button: "open_picture" gets kDefaultPictureFilter,
  // and any other button or none gets kDefaultFileFilter. A DialogFilter given in the file wins
  // over both.
  std::string_view fallback = DialogButton(object) == "open_picture" ? kDefaultPictureFilter : kDefaultFileFilter;
  return Read(object, keys::kDialogFilter, fallback);
}

std::string PluginFile::Run(std::string_view object) const { return ReadSystem(object, keys::kRun); }

// Ini and dll objects

std::string PluginFile::IniSection(std::string_view object) const { return ReadSystem(object, keys::kSection); }

// Ini value types default to "string" and are lower-cased, while the registry ValType is
// upper-cased and takes the caller's default.
std::string PluginFile::IniValType(std::string_view object) const {
  return sys::LowerCase(ReadSystem(object, keys::kValType, "string"));
}

std::string PluginFile::PicturePath(std::string_view object) const { return Read(object, keys::kPath); }

bool PluginFile::Stretch(std::string_view object) const { return ReadBool(object, keys::kStretch, false); }

// Unlike Run, this reads the plain key with no per-system variant.
std::string PluginFile::DllRun(std::string_view object) const { return Read(object, keys::kRun); }

// [Execute]

std::vector<ExecuteEntry> PluginFile::ExecuteEntries() const {
  std::vector<ExecuteEntry> entries;
  // Keys containing "refreshwindow" in any case become refresh entries, and a key equal to "run"
  // in any case becomes a run entry. Every other key is ignored, and the order follows the
  // section.
  for (const std::string& key : ini_.ReadSection(keys::kExecute)) {
    if (sys::Contains(sys::LowerCase(key), "refreshwindow"))
      entries.push_back({ExecuteEntry::Kind::kRefresh, key, Read(keys::kExecute, key)});
    else if (sys::SameText(key, "run"))
      entries.push_back({ExecuteEntry::Kind::kRun, key, Read(keys::kExecute, key)});
  }
  return entries;
}

// Placeholder

std::string PluginFile::ExpandKeyPath(std::string_view path) const {
  // Only the first '[' and the first ']' are looked at. If ']' comes before '[' or right after it,
  // the path is returned as it is.
  size_t open = path.find('[');
  if (open == std::string_view::npos) return std::string(path);
  size_t close = path.find(']');
  if (close == std::string_view::npos || close <= open + 1) return std::string(path);
  std::string name(path.substr(open + 1, close - open - 1));
  // A name equal to kOutlookIdPlaceholder after lower-casing maps to kOutlookId. Any other name is
  // looked up in the section named by languageName_ itself, not the fallback text section, and an
  // absent key leaves the bare name, so only the brackets go. Every occurrence is replaced:
  // "A\[X]\B" with no X key gives "A\X\B".
  std::string replacement =
      sys::LowerCase(name) == kOutlookIdPlaceholder ? std::string(kOutlookId) : Read(languageName_, name, name);
  return sys::ReplaceTextAll(path, "[" + name + "]", replacement);
}

}  // namespace tweakmanager
