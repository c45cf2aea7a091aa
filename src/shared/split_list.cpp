/*
 * Splits a text at one delimiter into at most kSplitToListMaxPieces pieces; the remainder of the
 * text goes into the last piece.
 */
#include "shared/split_list.h"

namespace shared {

std::vector<std::string> SplitToList(std::string_view text, char delimiter) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  size_t start = 0;
  // The loop stops one short of the cap, so the final emplace always fits.
  while (pieces.size() + 1 < kSplitToListMaxPieces) {
    size_t at = text.find(delimiter, start);
    if (at == std::string_view::npos) break;
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace shared
