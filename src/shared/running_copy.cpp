#include "shared/running_copy.h"

#include <string>

#include "sys/text.h"

namespace shared {

HWND FindRunningCopy(std::string_view title, HWND ownWindow, TitleCase compare) {
  constexpr int kMaxText = 256;
  std::wstring wanted = sys::Widen(title);
  if (compare == TitleCase::kIgnored) sys::LowerCaseInPlace(wanted);
  HWND window = ownWindow ? GetWindow(ownWindow, GW_HWNDFIRST) : GetTopWindow(nullptr);
  for (; window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == ownWindow || GetWindow(window, GW_OWNER)) continue;
    wchar_t text[kMaxText + 1];
    int length = GetWindowTextW(window, text, kMaxText + 1);
    if (length < 0) continue;
    std::wstring_view shown(text, length);
    if (compare == TitleCase::kIgnored) {
      std::wstring lower(shown);
      sys::LowerCaseInPlace(lower);
      if (lower == wanted) return window;
    } else if (shown == wanted) {
      return window;
    }
  }
  return nullptr;
}

bool ActivateRunningCopy(std::string_view title, HWND ownWindow, const std::function<void(unsigned)>& endProcess,
                         TitleCase compare) {
  HWND copy = FindRunningCopy(title, ownWindow, compare);
  if (!copy) return false;
  ShowWindow(copy, SW_RESTORE);
  SetForegroundWindow(copy);
  if (endProcess)
    endProcess(0);
  else
    ExitProcess(0);
  return true;
}

}  // namespace shared
