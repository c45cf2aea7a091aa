// File-name masks compiled once and matched against many names: "*" matches any run of characters,
// "?" exactly one, "[abc]" one of a set and "[a-z]" one of a range ("[!...]" one not in the set).
// A mask matches the whole name. Masks are lower-cased when compiled and matched against names the
// caller lower-cased (FolderWalker's entries give them), so matching ignores case at no cost per name.
// An invalid mask (an unclosed or empty set, a reversed range) matches nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

class WildcardMask {
 public:
  explicit WildcardMask(std::string_view mask);

  bool IsValid() const { return valid_; }
  // The literal character every matching name ends with; 0 when the mask ends with a wildcard.
  wchar_t LastCharacter() const {
    return valid_ && !tokens_.empty() && tokens_.back().kind == Token::kChar ? tokens_.back().ch : 0;
  }
  // lowerName: the name lower-cased.
  bool Matches(std::wstring_view lowerName) const;

  // A set of ASCII characters, one bit each.
  struct CharSet {
    uint64_t bits[2] = {0, 0};
    void Add(wchar_t c) {
      if (c < 128) bits[c >> 6] |= uint64_t{1} << (c & 63);
    }
    bool Within(const CharSet& other) const {
      return (bits[0] & ~other.bits[0]) == 0 && (bits[1] & ~other.bits[1]) == 0;
    }
  };
  // The ASCII characters the mask names literally: a name without one of them cannot match.
  CharSet RequiredCharacters() const;

 private:
  struct Token {
    enum Kind : uint8_t { kChar, kAny, kStar, kSet } kind;
    bool negated = false;
    wchar_t ch = 0;
    uint32_t setStart = 0, setEnd = 0;  // [start, end) of ranges_, pairs of first and last character
  };
  bool Compile(std::wstring_view mask);
  bool MatchesToken(const Token& token, wchar_t c) const;
  bool MatchesFrom(size_t token, std::wstring_view name) const;

  std::vector<Token> tokens_;
  std::vector<wchar_t> ranges_;
  size_t lastStar_ = 0;    // index of the last "*" token; tokens_.size() when there is none
  size_t fixedCount_ = 0;  // tokens that take one character each
  bool valid_ = false;
};

// Masks in their given order; the first that matches wins.
class MaskSet {
 public:
  MaskSet() = default;
  explicit MaskSet(const std::vector<std::string>& masks);

  void Add(std::string_view mask);
  size_t Size() const { return masks_.size(); }
  bool Empty() const { return masks_.empty(); }
  // The index of the first mask that matches the lower-cased name; -1 when none does.
  int Match(std::wstring_view lowerName) const;
  // The same for a UTF-8 name in any case (lower-cases it first).
  int MatchName(std::string_view name) const;

 private:
  std::vector<WildcardMask> masks_;
  // Indexes of the masks that end with a literal ASCII character, by that character: a name is tried
  // only against these for its own last character and against the rest.
  std::array<std::vector<uint32_t>, 128> byLastCharacter_;
  std::vector<uint32_t> others_;
  std::vector<WildcardMask::CharSet> required_;  // by mask
};

}  // namespace sys
