/*
 * Compiles each mask once into tokens, keeping set members as first-last pairs in one shared
 * array, and matches lower-cased UTF-16 names against them. Matches first checks the fixed tokens
 * after the last star against the end of the name. MatchesFrom then matches the head, backtracking
 * to the latest star on a mismatch. MaskSet keeps masks in their given order, files each valid one
 * under its literal last ASCII character, and skips any mask whose literal ASCII characters the
 * name lacks.
 */
#include "sys/wildcard.h"

#include "sys/text.h"

namespace sys {

WildcardMask::WildcardMask(std::string_view mask) {
  std::wstring lower = Widen(mask);
  LowerCaseInPlace(lower);
  valid_ = Compile(lower);
  // An invalid mask keeps no tokens, so lastStar_ and fixedCount_ both end at 0; Matches refuses
  // it before using them.
  if (!valid_) tokens_.clear();
  // Example: "*.txt" compiles to star, '.', 't', 'x', 't', which gives lastStar_ 0 and fixedCount_
  // 4.
  lastStar_ = tokens_.size();
  fixedCount_ = 0;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    if (tokens_[i].kind == Token::kStar)
      lastStar_ = i;
    else
      ++fixedCount_;
  }
}

bool WildcardMask::Compile(std::wstring_view mask) {
  for (size_t i = 0; i < mask.size(); ++i) {
    wchar_t c = mask[i];
    if (c == L'*') {
      // Runs of stars collapse into one, since "**" matches what "*" does.
      if (tokens_.empty() || tokens_.back().kind != Token::kStar) tokens_.push_back({Token::kStar});
    } else if (c == L'?') {
      tokens_.push_back({Token::kAny});
    } else if (c == L'[') {
      Token set{Token::kSet};
      size_t j = i + 1;
      if (j < mask.size() && mask[j] == L'!') {
        set.negated = true;
        ++j;
      }
      set.setStart = static_cast<uint32_t>(ranges_.size());
      // A ']' always ends the set, so it cannot be a member; "[]" and "[!]" leave no pairs.
      for (; j < mask.size() && mask[j] != L']'; ++j) {
        wchar_t first = mask[j], last = first;
        // "a-z" is a range; a "-" first or last in the set stands for itself.
        if (j + 2 < mask.size() && mask[j + 1] == L'-' && mask[j + 2] != L']') {
          last = mask[j + 2];
          j += 2;
          if (last < first) return false;
        }
        ranges_.push_back(first);
        ranges_.push_back(last);
      }
      if (j >= mask.size()) return false;  // no closing bracket
      set.setEnd = static_cast<uint32_t>(ranges_.size());
      if (set.setEnd == set.setStart) return false;  // an empty set
      tokens_.push_back(set);
      i = j;
    } else {
      Token literal{Token::kChar};
      literal.ch = c;
      tokens_.push_back(literal);
    }
  }
  return true;
}

WildcardMask::CharSet WildcardMask::RequiredCharacters() const {
  CharSet required;
  for (const Token& token : tokens_)
    if (token.kind == Token::kChar) required.Add(token.ch);
  return required;
}

bool WildcardMask::MatchesToken(const Token& token, wchar_t c) const {
  switch (token.kind) {
    case Token::kChar:
      return token.ch == c;
    case Token::kAny:
      return true;
    case Token::kSet: {
      bool in = false;
      for (uint32_t r = token.setStart; r < token.setEnd && !in; r += 2) in = c >= ranges_[r] && c <= ranges_[r + 1];
      // A negated set flips the result, so a character in none of the ranges matches.
      return in != token.negated;
    }
    default:
      return false;
  }
}

bool WildcardMask::Matches(std::wstring_view name) const {
  // A name shorter than the count of single-character tokens can never match; this check also
  // keeps headLength below from underflowing.
  if (!valid_ || name.size() < fixedCount_) return false;
  size_t count = tokens_.size();
  if (lastStar_ == count) {
    if (name.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
      if (!MatchesToken(tokens_[i], name[i])) return false;
    return true;
  }
  // The tokens after the last star match the name's end exactly; most masks fail there at once.
  size_t tail = count - lastStar_ - 1;
  size_t headLength = name.size() - tail;
  for (size_t i = 0; i < tail; ++i)
    if (!MatchesToken(tokens_[lastStar_ + 1 + i], name[headLength + i])) return false;
  // Example: "*.txt" against "a.txt": the 4 tail tokens match ".txt", headLength is 1, and
  // MatchesFrom(0, "a") succeeds at once because the star takes "a".
  return MatchesFrom(lastStar_, name.substr(0, headLength));
}

// Whether tokens [0, end) match a prefix of name; the star at `end` takes the rest. A mismatch goes
// back to the latest star, which then takes one more character.
bool WildcardMask::MatchesFrom(size_t end, std::wstring_view name) const {
  size_t t = 0, i = 0;
  size_t starToken = end, starPosition = 0;
  while (t < end) {
    const Token& token = tokens_[t];
    if (token.kind == Token::kStar) {
      starToken = t++;
      starPosition = i;
      continue;
    }
    if (i < name.size() && MatchesToken(token, name[i])) {
      ++t;
      ++i;
      continue;
    }
    // With no star seen yet, or the star already holding the whole rest, there is nothing left to
    // give back.
    if (starToken == end || starPosition >= name.size()) return false;
    t = starToken + 1;
    i = ++starPosition;
  }
  return true;
}

MaskSet::MaskSet(const std::vector<std::string>& masks) {
  masks_.reserve(masks.size());
  for (const std::string& mask : masks) Add(mask);
}

void MaskSet::Add(std::string_view mask) {
  masks_.emplace_back(mask);
  const WildcardMask& added = masks_.back();
  // Pushed for invalid masks too, so required_ stays indexed like masks_.
  required_.push_back(added.RequiredCharacters());
  if (!added.IsValid()) return;  // matches nothing
  uint32_t index = static_cast<uint32_t>(masks_.size() - 1);
  wchar_t last = added.LastCharacter();
  // Masks that end in a wildcard or a non-ASCII character go to others_ and are tried against
  // every name.
  if (last != 0 && last < 128)
    byLastCharacter_[last].push_back(index);
  else
    others_.push_back(index);
}

int MaskSet::Match(std::wstring_view lowerName) const {
  static const std::vector<uint32_t> none;
  wchar_t last = lowerName.empty() ? 0 : lowerName.back();
  const std::vector<uint32_t>& ending = last != 0 && last < 128 ? byLastCharacter_[last] : none;
  if (ending.empty() && others_.empty()) return -1;
  WildcardMask::CharSet present;
  // Non-ASCII characters are not recorded, and the required sets hold none either, so such
  // characters never filter.
  for (wchar_t c : lowerName) present.Add(c);
  // Both lists ascend: tried in the masks' order, the first match wins.
  size_t a = 0, b = 0;
  while (a < ending.size() || b < others_.size()) {
    uint32_t next = b >= others_.size() || (a < ending.size() && ending[a] < others_[b]) ? ending[a++] : others_[b++];
    // The cheap bit test runs first: a name without 'x' skips "*.txt" without a full match.
    if (required_[next].Within(present) && masks_[next].Matches(lowerName)) return static_cast<int>(next);
  }
  return -1;
}

int MaskSet::MatchName(std::string_view name) const {
  std::wstring lower = Widen(name);
  // Lower-cased the same way the masks were, so matching ignores case.
  LowerCaseInPlace(lower);
  return Match(lower);
}

}  // namespace sys
