// The controls of the plug-in window, their factories and the title placement. A value control is
// named after its object section, its title label <obj>llabel and its dialog button <obj>button; all
// of them are owned by the plug-in window, so handlers find them by name there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tweakmanager/model/plugin_format.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/spinedit.h"

namespace tweakmanager {

inline constexpr std::string_view kTitleLabelSuffix = "llabel";
inline constexpr std::string_view kDialogButtonSuffix = "button";
inline constexpr std::string_view kAllUsersMarkerSuffix = "allusers";

// The text colour on a colour edit's background: its complement, or black or white where the
// complement would hardly show (mid greys).
ui::Color ReadableTextColor(ui::Color background);

class PluginPane;

// The value controls and pictures of the window; the pane shows the object's picture over the tree while
// the mouse is over them.
class Kcheckbox : public ui::CheckBox {
 public:
  Kcheckbox(ui::Control* window, std::string name);
};

// With colour on, the text is "red green blue": the background takes that colour, the text its
// complement, and a double click chooses the colour.
class Kedit : public ui::Edit {
 public:
  Kedit(ui::Control* window, std::string name);
  void SetColorEdit(bool colorEdit);
  // Background from the text: "0 0 128" when it is empty (on a change an empty text is black);
  // numbers that are none count as 0. The text takes ReadableTextColor of the background.
  void UpdateColors(bool changed);

 protected:
  bool Command(WORD code) override;

 private:
  void ChooseColor();
  bool colorEdit_ = false;
};

class Kspinedit : public ui::SpinEdit {
 public:
  Kspinedit(ui::Control* window, std::string name);
};

class KCombobox : public ui::ComboBox {
 public:
  KCombobox(ui::Control* window, std::string name);
};

class KImage : public ui::Image {
 public:
  KImage(ui::Control* window, std::string name);
};

// The layout of one read: the top of the next control and the extra distance of a right-hand title. The
// pane handles the clicks of the buttons made.
struct PluginLayout {
  ui::Control* window = nullptr;
  const PluginFile* plugin = nullptr;
  PluginPane* pane = nullptr;
  int top = 0;
  int titleOffset = 0;
};

// 8 points in pixels at the resolution the window's form is laid out for (11 at 96 pixels per inch).
int LayoutStartTop(const ui::Control& window);

// Height 0: the window's font height; width 0: 1000. The label wraps and then fits its text.
ui::Label* CreateLabel(ui::Control* window, const std::string& name, const std::string& caption, int left, int height,
                       int width, int top);
// Width of the text as an automatically sized label in the window's font; 200 when measuring fails.
int MeasureTextWidth(ui::Control* window, const std::string& text);
// With an owner edit the button is <edit>button with the edit's name as hint; without, the hint is the
// command. Clicks go to the pane's dialog handler of the lower-cased kind, or run the command.
ui::Button* CreateButton(PluginLayout& layout, const std::string& caption, const std::string& command, int left,
                         ui::Edit* ownerEdit, int height, int width, int top);
// A button object of the plug-in: caption and command as ReadButton gives them, the width measured on the
// caption (+ 15) when the plug-in gives none, the height 25 when it gives none; sizes in designed pixels.
ui::Button* CreateObjectButton(PluginLayout& layout, const std::string& name, int left, int top);
Kcheckbox* CreateCheckBox(ui::Control* window, const PluginFile& plugin, const std::string& name,
                          const std::string& caption, const std::string& hint, bool checked, int left, int top);
Kedit* CreateEdit(ui::Control* window, const std::string& name, const std::string& text, const std::string& hint,
                  bool color, bool password, bool readOnly, int width, int top, int left);
// Shown value already scaled; bounds and step from the object.
Kspinedit* CreateSpinEdit(ui::Control* window, const PluginFile& plugin, const std::string& name,
                          const std::string& hint, int64_t shownValue, int width, int top, int left);
// Width 0: 4 x the font size in points + the widest item.
KCombobox* CreateComboBox(ui::Control* window, const PluginFile& plugin, const std::string& name,
                          const std::string& hint, const std::vector<std::string>& items, int itemIndex, int width,
                          int top, int left);
KImage* CreateImage(ui::Control* window, const std::string& name, const std::string& path, const std::string& hint,
                    bool stretch, int height, int width, int top, int left);

// Puts the title label by the placement and returns the top of the next control.
int PlaceTitle(PluginLayout& layout, ui::Control& control, const std::string& title, TitlePlacement placement);

// The ".." button of an edit with DialogButton; sets the title offset.
void AddDialogButton(PluginLayout& layout, Kedit& edit, const std::string& kind, bool allUsersObject, bool profy);
// The all-users marker before the control; the control moves right.
void AddAllUsersMarker(PluginLayout& layout, ui::Control& control, bool hasDialogButton);

// What each kind of value control gives when the window is applied.
struct ValueWriters {
  std::function<void(const std::string& name, bool checked)> checkBox;
  std::function<void(const std::string& name, int64_t shown)> spinEdit;
  std::function<void(const std::string& name, const std::string& text)> edit;
  std::function<void(const std::string& name, int itemIndex)> comboBox;  // -1: no selection
};
// Hands the value of each named control of the window to the writer of its kind, in the order of names.
void WriteControlValues(const ui::Control& window, const std::vector<std::string>& names, const ValueWriters& writers);

// Dependencies (DblList/Dblvalue) of the controls named in objectNames; at most 21 sources.
inline constexpr size_t kMaxDependencySources = 21;
void InstallDependencies(ui::Control* window, const PluginFile& plugin, const std::vector<std::string>& objectNames);
// The sender's value disables or enables its dependents (and their dialog buttons and title labels).
void DependencyChange(ui::Control* window, const PluginFile& plugin, ui::Control& sender,
                      const std::vector<std::string>& dependents);

}  // namespace tweakmanager
