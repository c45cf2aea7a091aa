// The statistics window: the sixteen counts of the plug-ins, counted anew at every showing.
#pragma once

#include <array>

#include "tweakmanager/model/statistics.h"
#include "ui/form.h"
#include "ui/label.h"

namespace tweakmanager {

class TweakManager;

class TStatisticForm : public ui::Form {
 public:
  TStatisticForm(ui::Component* owner, TweakManager& program);

  TweakManager& program;
  static constexpr const char* kDesignCaption = "Statistic";

  std::array<ui::Label*, kStatisticCounts> CaptionLabels;  // Label1, Label3, ...
  std::array<ui::Label*, kStatisticCounts> ValueLabels;    // Label2, Label4, ...

  void ShowStatistics();
};

}  // namespace tweakmanager
