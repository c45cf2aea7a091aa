// Date picker: a date edit with a drop-down calendar, shown in a format of the caller's (the
// picker's notation: "dd.MM.yyyy"). OnChange fires for the user's choice only.
#pragma once

#include <chrono>
#include <string>

#include "ui/control.h"

namespace ui {

class DateTimePicker : public Control {
 public:
  explicit DateTimePicker(Control* parent, std::string name = {});
  DateTimePicker(Component* owner, Control* parent, std::string name = {});

  std::chrono::year_month_day Date() const;
  // An invalid date is ignored.
  void SetDate(std::chrono::year_month_day date);
  void SetFormat(const std::string& format);

 protected:
  bool Notify(NMHDR& header, LRESULT& result) override;
  Color DefaultColor() const override { return clWindow; }

 private:
  bool settingDate_ = false;
};

}  // namespace ui
