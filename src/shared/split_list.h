// Splitting a text at one delimiter character into a bounded list of pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shared {

inline constexpr size_t kSplitToListMaxPieces = 51;

// k delimiters give k + 1 pieces, empty ones included, untrimmed; an empty text gives no pieces.
// At most 51 pieces: past the 50th delimiter the rest of the text, delimiters included, is the last piece.
std::vector<std::string> SplitToList(std::string_view text, char delimiter);

}  // namespace shared
