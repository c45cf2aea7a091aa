/*
 * Converts menu shortcuts between text such as "Ctrl+Shift+S" and a key code with modifier flags,
 * and builds one from a key-down message. Parsing peels off "Ctrl+", "Shift+" and "Alt+" prefixes,
 * then reads the rest as a letter or digit, F1 to F24, or a name from kKeyNames. Formatting takes
 * the same three routes back, writing the modifiers in the order Shift, Ctrl, Alt.
 */
#include "ui/shortcut.h"

#include "ui/component.h"

namespace ui {
namespace {

struct KeyName {
  const char* name;
  WORD key;
};

// The first name of a key is the one shown.
constexpr KeyName kKeyNames[] = {
    {"BkSp", VK_BACK},  {"Backspace", VK_BACK}, {"Tab", VK_TAB},       {"Enter", VK_RETURN}, {"Return", VK_RETURN},
    {"Esc", VK_ESCAPE}, {"Escape", VK_ESCAPE},  {"Space", VK_SPACE},   {"PgUp", VK_PRIOR},   {"PgDn", VK_NEXT},
    {"End", VK_END},    {"Home", VK_HOME},      {"Left", VK_LEFT},     {"Up", VK_UP},        {"Right", VK_RIGHT},
    {"Down", VK_DOWN},  {"Ins", VK_INSERT},     {"Insert", VK_INSERT}, {"Del", VK_DELETE},   {"Delete", VK_DELETE},
    {"+", VK_ADD},      {"-", VK_SUBTRACT},     {"*", VK_MULTIPLY},    {"/", VK_DIVIDE},
};

WORD KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    // Lower-case letters become upper case, since the virtual-key codes of letters and digits
    // equal their upper-case ASCII codes.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<WORD>(c);
  }
  // Only "F" followed by digits is read here; for example "F5" gives VK_F1 + 4, while a lone "F"
  // was already taken as the letter above.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    // Numbers outside 1 to 24, such as "F0" or "F25", give no key.
    return n >= 1 && n <= 24 ? static_cast<WORD>(VK_F1 + n - 1) : 0;
  }
  for (const KeyName& k : kKeyNames)
    if (SameName(name, k.name)) return k.key;
  return 0;
}

}  // namespace

ShortCut TextToShortCut(std::string_view text) {
  ShortCut result;
  for (;;) {
    size_t plus = text.find('+');
    // A "+" as the last character is the key itself ("Ctrl++").
    if (plus == std::string_view::npos || plus + 1 == text.size() || plus == 0) break;
    std::string_view modifier = text.substr(0, plus);
    if (SameName(modifier, "Ctrl"))
      result.ctrl = true;
    else if (SameName(modifier, "Shift"))
      result.shift = true;
    else if (SameName(modifier, "Alt"))
      result.alt = true;
    else
      return {};
    text.remove_prefix(plus + 1);
  }
  result.key = KeyFromName(text);
  // An unknown key name drops the modifiers too.
  return result.key ? result : ShortCut{};
}

std::string ShortCutToText(const ShortCut& shortCut) {
  if (shortCut.Empty()) return {};
  std::string text;
  if (shortCut.shift) text += "Shift+";
  if (shortCut.ctrl) text += "Ctrl+";
  if (shortCut.alt) text += "Alt+";
  WORD key = shortCut.key;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return text + static_cast<char>(key);
  if (key >= VK_F1 && key <= VK_F24) return text + "F" + std::to_string(key - VK_F1 + 1);
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return text + k.name;
  // A key with no name gives empty text, even when it has modifiers.
  return {};
}

ShortCut ShortCutFromKey(WPARAM key, LPARAM keyData) {
  ShortCut s;
  // A modifier key pressed alone is no shortcut.
  if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return s;
  s.key = static_cast<WORD>(key);
  // A negative GetKeyState result means the key is held down.
  s.shift = GetKeyState(VK_SHIFT) < 0;
  s.ctrl = GetKeyState(VK_CONTROL) < 0;
  // Bit 29 of the key data is the context code, set while Alt is held.
  s.alt = (keyData & (1 << 29)) != 0;
  return s;
}

}  // namespace ui
