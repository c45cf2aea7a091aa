/*
 * Wraps the common-controls date picker. The constructors register the date classes and make the
 * window in short-date format at 186 by 21 pixels. Date and SetDate convert between year_month_day
 * and the control's SYSTEMTIME, and SetFormat passes a custom format string. While SetDate sends
 * its message a flag is set, and change notifications arriving meanwhile do not reach OnChange.
 */
#include "ui/datetimepicker.h"

#include <commctrl.h>

#include "sys/text.h"

namespace ui {

DateTimePicker::DateTimePicker(Control* parent, std::string name) : DateTimePicker(parent, parent, std::move(name)) {}

DateTimePicker::DateTimePicker(Component* owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_DATE_CLASSES};
  // The date classes must be registered before CreateHandle can make a window of
  // DATETIMEPICK_CLASSW.
  InitCommonControlsEx(&init);
  CreateHandle(DATETIMEPICK_CLASSW, WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | DTS_SHORTDATEFORMAT, 0, 186, 21);
}

std::chrono::year_month_day DateTimePicker::Date() const {
  SYSTEMTIME t{};
  SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
  return std::chrono::year_month_day{std::chrono::year(t.wYear), std::chrono::month(t.wMonth),
                                     std::chrono::day(t.wDay)};
}

void DateTimePicker::SetDate(std::chrono::year_month_day date) {
  // Dates such as 2023-02-30 fail ok() and are dropped without a message, as are years before
  // 1601.
  if (!date.ok() || static_cast<int>(date.year()) < 1601) return;
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  t.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  t.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  settingDate_ = true;
  SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
  settingDate_ = false;
}

void DateTimePicker::SetFormat(const std::string& format) {
  std::wstring text = sys::Widen(format);
  SendMessageW(Handle(), DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool DateTimePicker::Notify(NMHDR& header, LRESULT& result) {
  if (header.code != DTN_DATETIMECHANGE) return false;
  // The parent reflects DTN_DATETIMECHANGE here; it is reported handled even when OnChange is
  // unset or suppressed.
  if (OnChange && !settingDate_) OnChange();
  result = 0;
  return true;
}

}  // namespace ui
