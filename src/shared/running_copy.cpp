/*
 * Finds another copy of the program by walking the top-level windows in z-order for one whose text
 * matches a title, skipping the caller's own windows and any owned window. It can then restore and
 * raise that copy and end this process. The single-window overloads pass their window on as a
 * one-element list.
 */
#include "shared/running_copy.h"

#include <algorithm>
#include <string>

#include "sys/text.h"

namespace shared {

HWND FindRunningCopy(std::string_view title, HWND ownWindow, TitleCase compare) {
  return FindRunningCopy(title, {ownWindow}, compare);
}

HWND FindRunningCopy(std::string_view title, std::initializer_list<HWND> ownWindows, TitleCase compare) {
  constexpr int kMaxText = 256;
  std::wstring wanted = sys::Widen(title);
  if (compare == TitleCase::kIgnored) sys::LowerCaseInPlace(wanted);
  // The walk starts from the top of the first own window's z-order; with no own windows it starts
  // from the first top-level window.
  HWND first = ownWindows.size() ? *ownWindows.begin() : nullptr;
  HWND window = first ? GetWindow(first, GW_HWNDFIRST) : GetTopWindow(nullptr);
  for (; window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (std::find(ownWindows.begin(), ownWindows.end(), window) != ownWindows.end() || GetWindow(window, GW_OWNER))
      continue;
    // One extra slot holds the terminator, so at most 256 characters are compared. A title longer
    // than that can therefore never match.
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
  return ActivateRunningCopy(title, {ownWindow}, endProcess, compare);
}

bool ActivateRunningCopy(std::string_view title, std::initializer_list<HWND> ownWindows,
                         const std::function<void(unsigned)>& endProcess, TitleCase compare) {
  HWND copy = FindRunningCopy(title, ownWindows, compare);
  if (!copy) return false;
  // The copy is restored first, so a minimized copy is shown before it is brought to the
  // foreground.
  ShowWindow(copy, SW_RESTORE);
  SetForegroundWindow(copy);
  if (endProcess)
    endProcess(0);
  else
    ExitProcess(0);
  return true;
}

}  // namespace shared
