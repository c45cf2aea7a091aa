/*
 * Keeps the program's theme list and its three views in step: the themes toolbar of the main
 * window, the theme chooser TForm1, and the editor Taddthemeform for the shown plug-in's own
 * themes. The list lives in program.themeList as the themes read from the language file, plus
 * message 14 as an added last row. LoadThemeList and WriteThemeList replace it and rebuild the
 * toolbar; callers strip the last row before writing back. Choosing a theme sets
 * program.currentTheme (empty for the last row) and reloads the plug-in tree.
 */
#include "tweakmanager/windows/themes.h"

#include <windows.h>

#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "sys/files.h"
#include "sys/ini.h"
#include "sys/text.h"
#include "tweakmanager/model/theme_list.h"
#include "tweakmanager/program.h"
#include "tweakmanager/windows/report.h"
#include "tweakmanager/windows/main_tree.h"
#include "tweakmanager/windows/mainform.h"
#include "tweakmanager/windows/settform.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace tweakmanager {
namespace {

// The current theme shows in two places: the main window caption through UpdateThemeCaption and,
// when the settings dialog exists, its theme field.
void ShowCurrentTheme(TweakManager& program) {
  UpdateThemeCaption(program);
  if (TSettForm* dialog = program.forms.SettForm.IfCreated()) dialog->temaEdit->SetCaption(program.currentTheme);
}

// Drops the appended last row before the list is written back; an empty list comes back empty.
std::vector<std::string> WithoutLastRow(const std::vector<std::string>& rows) {
  return rows.empty() ? rows : std::vector<std::string>(rows.begin(), rows.end() - 1);
}

void FillThemesPanel(TweakManager& program) {
  Tmainform* main = program.forms.mainform.IfCreated();
  if (!main) return;
  ui::ToolBar& bar = *main->ToolBar2;
  // Old buttons go first, so a rebuild after a write leaves exactly one button per row.
  bar.ClearButtons();
  const std::vector<std::string>& rows = program.themeList;
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* button = new ui::ToolButton(main, &bar, {}, ui::ToolButtonStyle::CheckGroup, 0);
    std::string caption = rows[i];
    button->SetCaption(caption);
    // The caption is captured by value, so a click passes the text the button was built with even
    // after themeList is replaced.
    button->OnClick = [&program, caption] { ThemeButtonClick(program, caption); };
    // The button whose caption equals message 14, the appended last row, starts pressed.
    if (caption == program.Message(14)) button->SetDown(true);
  }
  UpdateThemeCaption(program);
}

}  // namespace

std::string ThemesFile(const TweakManager& program) {
  const shared::ProgramLanguage& language = program.Language();
  return program.Folder() + "Language\\" + language.Prefix() + language.Name() + ".lng";
}

void LoadThemeList(TweakManager& program) {
  std::vector<std::string>& rows = program.themeList;
  // The read rows replace the whole list, and message 14 is appended after them so that it is the
  // last row.
  rows = ReadThemesSection(program.Language().File());
  rows.push_back(program.Message(14));
  FillThemesPanel(program);
  // LoadThemeList refreshes an open chooser itself; after WriteThemeList the callers do that.
  if (TForm1* chooser = program.forms.Form1.IfCreated()) chooser->ShowThemeList();
}

bool WriteThemeList(TweakManager& program, const std::vector<std::string>& themes) {
  sys::IniFile file(ThemesFile(program));
  bool written = WriteThemesSection(file, themes);
  // The failure is reported here, with the file name on a new line, so callers may drop the
  // result.
  if (!written) ReportFailure(program, 79, "\r\n" + file.FileName());
  std::vector<std::string>& rows = program.themeList;
  // The in-memory list and the toolbar take the new themes even when the write failed.
  rows = themes;
  rows.push_back(program.Message(14));
  FillThemesPanel(program);
  return written;
}

// The theme list

ThemeListBox::ThemeListBox(ui::Component* owner, ui::Control* parent, std::string name)
    : ui::ListBox(owner, parent, std::move(name), LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) {
  FontChanged();
}

void ThemeListBox::FontChanged() {
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, FontHandle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  // A row is the font's height plus 2 pixels, at least 15: a 16-pixel font gives 18, an 11-pixel
  // font gives 15.
  SendMessageW(Handle(), LB_SETITEMHEIGHT, 0, std::max<LONG>(metrics.tmHeight + 2, 15));
  Invalidate();
}

bool ThemeListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  // An itemID of -1 comes when the list has no rows; there is nothing to draw.
  if (item.itemID == static_cast<UINT>(-1)) return true;
  int index = static_cast<int>(item.itemID);
  bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  HFONT bold = nullptr;
  HGDIOBJ old = nullptr;
  // For the last row, a bold copy of the list's font is made on each paint and deleted once the
  // previous font is back in the DC.
  if (index == Count() - 1) {
    LOGFONTW font{};
    GetObjectW(FontHandle(), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    bold = CreateFontIndirectW(&font);
    old = SelectObject(dc, bold);
  } else {
    old = SelectObject(dc, FontHandle());
  }
  RECT text = item.rcItem;
  text.left += 5;
  std::wstring caption = sys::Widen(ItemText(index));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The old font goes back first, because a font still selected into a DC must not be deleted.
  SelectObject(dc, old);
  if (bold) DeleteObject(bold);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
  return true;
}

// Dragging rows

DragListBox::DragListBox(ui::Component* owner, ui::Control* parent, std::string name)
    : ui::ListBox(owner, parent, std::move(name)) {}

LRESULT DragListBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == Handle()) {
    // Only the mouse messages below use this point; for other messages it is computed and ignored.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
      case WM_LBUTTONDOWN:
        pressed_ = true;
        dragging_ = false;
        start_ = at;
        break;
      case WM_MOUSEMOVE:
        // A press turns into a drag only once the mouse, with the button still held, leaves the
        // system drag rectangle around the press point; smaller moves reach the list box as usual.
        if (pressed_ && (wParam & MK_LBUTTON) &&
            (std::abs(at.x - start_.x) > GetSystemMetrics(SM_CXDRAG) ||
             std::abs(at.y - start_.y) > GetSystemMetrics(SM_CYDRAG)))
          dragging_ = true;
        if (dragging_) {
          ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return 0;  // the selection stays as it was when the drag began
        }
        break;
      case WM_LBUTTONUP: {
        bool dropped = dragging_;
        pressed_ = dragging_ = false;
        // The list box handles the release first, so its own click is finished before OnDragDrop
        // runs.
        LRESULT result = ui::ListBox::WindowProc(hwnd, message, wParam, lParam);
        if (dropped && OnDragDrop) {
          POINT screen = at;
          ClientToScreen(Handle(), &screen);
          // The drop goes to the control found for the window under the mouse; if no control is
          // found, nothing happens.
          if (ui::Control* target = ui::Control::FromWindowOrAncestor(WindowFromPoint(screen))) {
            // The point is converted into the target's client coordinates, which is what
            // OnDragDrop receives.
            ScreenToClient(target->Handle(), &screen);
            OnDragDrop(*target, screen);
          }
        }
        return result;
      }
      case WM_CAPTURECHANGED:
        // Losing the mouse capture ends a press or drag without any drop.
        pressed_ = dragging_ = false;
        break;
      default:
        break;
    }
  }
  return ui::ListBox::WindowProc(hwnd, message, wParam, lParam);
}

// The theme chooser

TForm1::TForm1(ui::Component* owner, TweakManager& tweakManager) : ui::Form(owner, "Form1"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetClientSize(330, 300);
  SetKeyPreview(true);
  // The list and the side box stand left to right, so the width set on showing fits the buttons.
  SubjList = new ThemeListBox(this, this, "SubjList");
  // Both are left-aligned, so SubjList takes the first 220 pixels and Panel1 sits to its right.
  SubjList->SetAlign(ui::Align::Left);
  SubjList->SetWidth(220);
  Panel1 = new ui::Panel(this, this, "Panel1");
  Panel1->SetAlign(ui::Align::Left);
  Panel1->SetWidth(110);
  SubjList->OnDblClick = [this] { BitBtn1Click(); };
  BitBtn1 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn1", .caption = "OK", .bounds = {8, 8, 94, 26}});
  BitBtn2 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn2", .caption = "Cancel", .bounds = {8, 40, 94, 26}});
  BitBtn3 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn3", .caption = "New", .bounds = {8, 88, 94, 26}});
  BitBtn4 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn4", .caption = "Delete", .bounds = {8, 120, 94, 26}});
  BitBtn5 = ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn5", .caption = "Apply", .bounds = {8, 168, 94, 26}});
  BitBtn6 =
      ui::Make<ui::Button>(this, Panel1, {.name = "BitBtn6", .caption = "All Themes", .bounds = {8, 200, 94, 26}});
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn2->OnClick = [this] { Close(); };
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  BitBtn5->OnClick = [this] { BitBtn5Click(); };
  BitBtn6->OnClick = [this] { BitBtn6Click(); };
  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](WORD& key, ui::ShiftState) {
    switch (key) {
      case VK_RETURN:
        key = 0;
        BitBtn1Click();
        break;
      case VK_ESCAPE:
        key = 0;
        Close();
        break;
      case VK_INSERT:
        key = 0;
        BitBtn3Click();
        break;
      case VK_DELETE:
        key = 0;
        BitBtn4Click();
        break;
      default:
        break;
    }
  };
  // The chooser can be created before anything has loaded the list; loading it here gives the rows
  // something to show.
  if (program.themeList.empty()) LoadThemeList(program);
  ShowThemeList();
}

void TForm1::ShowThemeList() { SubjList->SetItems(program.themeList); }

void TForm1::FormShow() {
  // The window ends 18 pixels after the New button (its edge in the window, not in the side box).
  SetWidth(Panel1->Left() + BitBtn3->Left() + BitBtn3->Width() + ScaleValue(18));
  ShowThemeList();
  if (SubjList->CanFocus()) SubjList->SetFocus();
  const std::string& theme = program.currentTheme;
  int row = -1;
  if (theme.empty()) {
    // An empty current theme is shown by the last row.
    row = SubjList->Count() - 1;
  } else {
    std::vector<std::string> rows = SubjList->Items();
    // The comparison ignores case; with no match row stays -1 and nothing is selected.
    for (size_t i = 0; i < rows.size() && row < 0; ++i)
      if (sys::SameText(rows[i], theme)) row = static_cast<int>(i);
  }
  SubjList->SetItemIndex(row);
}

void TForm1::BitBtn5Click() {
  int row = SubjList->ItemIndex();
  if (row < 0) return;
  // Picking the last row stores an empty current theme, the same state BitBtn6 sets.
  program.currentTheme = row == SubjList->Count() - 1 ? std::string() : SubjList->ItemText(row);
  ShowCurrentTheme(program);
  // The plug-in tree is rebuilt so that it follows the new current theme.
  ReloadPluginsTree(program);
}

void TForm1::BitBtn1Click() {
  // OK applies exactly as Apply does and then closes; with no row selected it only closes.
  BitBtn5Click();
  Close();
}

void TForm1::BitBtn6Click() {
  program.currentTheme.clear();
  ShowCurrentTheme(program);
  Close();
  ReloadPluginsTree(program);
}

void TForm1::BitBtn3Click() {
  // The name is trimmed, and an empty or blank entry adds nothing.
  std::string name = sys::Trim(ui::InputBox(Caption(), program.Message(15), ""));
  if (name.empty()) return;
  // The name is not checked against existing themes, so a duplicate is written as a second row.
  std::vector<std::string> themes = WithoutLastRow(SubjList->Items());
  themes.push_back(name);
  (void)WriteThemeList(program, themes);  // it tells of a failure
  // WriteThemeList rebuilt themeList but not this list box, so the rows are set again here.
  ShowThemeList();
  // The new theme sits just before the appended last row: with three themes it is row 3, and the
  // last row is row 4.
  SubjList->SetItemIndex(static_cast<int>(themes.size()) - 1);
  if (SubjList->CanFocus()) SubjList->SetFocus();
}

void TForm1::BitBtn4Click() {
  int row = SubjList->ItemIndex();
  // The last row is not a stored theme and cannot be deleted.
  if (row < 0 || row == SubjList->Count() - 1) return;
  if (ui::CurrentDialogs().MessageDialog(program.Message(18) + "\n\r" + SubjList->ItemText(row), program.Message(9),
                                         MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  std::vector<std::string> themes = WithoutLastRow(SubjList->Items());
  // row is below Count() - 1, so it is a valid index into the list without its last row.
  themes.erase(themes.begin() + row);
  (void)WriteThemeList(program, themes);  // it tells of a failure
  ShowThemeList();
}

// The plug-in themes editor

Taddthemeform::Taddthemeform(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "addthemeform"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientSize(470, 290);
  SetKeyPreview(true);
  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetCaption("All Themes:");
  Label1->SetBounds(8, 8, 200, 16);
  Label2 = new ui::Label(this, this, "Label2");
  Label2->SetCaption("Themes in current plugin:");
  Label2->SetBounds(262, 8, 200, 16);
  // ListBox1 holds the theme list without its last row and ListBox2 the plug-in's own themes; both
  // allow several selected rows.
  ListBox1 = new DragListBox(this, this, "ListBox1");
  ListBox1->SetBounds(8, 26, 200, 214);
  ListBox1->SetMultiSelect(true);
  ListBox2 = new DragListBox(this, this, "ListBox2");
  ListBox2->SetBounds(262, 26, 200, 214);
  ListBox2->SetMultiSelect(true);
  BitBtn3 = ui::Make<ui::Button>(this, this, {.name = "BitBtn3", .caption = ">", .bounds = {216, 40, 38, 26}});
  BitBtn1 = ui::Make<ui::Button>(this, this, {.name = "BitBtn1", .caption = "<", .bounds = {216, 72, 38, 26}});
  BitBtn2 = ui::Make<ui::Button>(this, this, {.name = "BitBtn2", .caption = "+", .bounds = {216, 120, 38, 26}});
  BitBtn4 = ui::Make<ui::Button>(this, this, {.name = "BitBtn4", .caption = "<<", .bounds = {216, 152, 38, 26}});
  BitBtn3->SetHint("Add the selected theme to the plug-in");
  BitBtn1->SetHint("Remove the selected themes from the plug-in");
  BitBtn2->SetHint("A new theme of the plug-in");
  BitBtn4->SetHint("Copy the selected theme of the plug-in into the theme list");
  BitBtn5 = new ui::Button(this, this, "BitBtn5");
  BitBtn5->SetCaption("OK");
  BitBtn5->SetBounds(282, 252, 86, 28);
  BitBtn5->SetDefault(true);
  BitBtn6 = new ui::Button(this, this, "BitBtn6");
  BitBtn6->SetCaption("Cancel");
  BitBtn6->SetBounds(376, 252, 86, 28);
  // Cancel answers Escape and closes with a Cancel result; OK, as the default button, answers
  // Enter.
  BitBtn6->SetCancel(true);
  BitBtn6->SetModalResult(ui::ModalResult::Cancel);
  BitBtn3->OnClick = [this] { BitBtn3Click(); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  BitBtn4->OnClick = [this] { BitBtn4Click(); };
  BitBtn5->OnClick = [this] { BitBtn5Click(); };
  for (DragListBox* list : {ListBox1, ListBox2})
    list->OnDragDrop = [this, list](ui::Control& target, POINT point) {
      // Only drops that land on ListBox2 count; the handler then tells by the source whether it is
      // an add or a reorder.
      if (&target == ListBox2) ListBox2DragDrop(*list, point.y);
    };
  OnShow = [this] { FormShow(); };
}

void Taddthemeform::ListBox2DragDrop(const ui::ListBox& source, int y) {
  if (&source == ListBox1) {
    int row = ListBox1->ItemIndex();
    // In a multi-select list the current row can be unselected, and then nothing is added;
    // duplicates are not checked.
    if (row >= 0 && ListBox1->Selected(row)) ListBox2->AddItem(ListBox1->ItemText(row));
    return;
  }
  if (&source != ListBox2) return;
  int from = ListBox2->ItemIndex();
  if (from < 0) return;
  // Example: with four rows, row 0 dropped on row 3 leaves three rows after the delete, so 3 is
  // not below Count() and the text is appended last; row 3 dropped on row 1 is inserted back at 1.
  int to = ListBox2->ItemAt(0, y);
  std::string text = ListBox2->ItemText(from);
  ListBox2->DeleteItem(from);
  // An index outside the shortened list, as from a drop below the rows, appends the row at the
  // end.
  if (to < 0 || to >= ListBox2->Count())
    to = ListBox2->AddItem(text);
  else
    ListBox2->InsertItem(to, text);
  // The moved row stays current, so it can be dragged again at once.
  ListBox2->SetItemIndex(to);
}

void Taddthemeform::FormShow() {
  if (program.themeList.empty()) LoadThemeList(program);
  // The editor offers the stored themes only, not the appended last row.
  ListBox1->SetItems(WithoutLastRow(program.themeList));
  std::vector<std::string> own;
  // Without a shown plug-in the right list starts empty; the plug-in's themes are read under the
  // current language name.
  if (PluginFile* plugin = ShownPlugin(program))
    own = ReadPluginThemes(sys::IniFile(plugin->FileName()), program.Language().Name());
  ListBox2->SetItems(own);
}

void Taddthemeform::BitBtn3Click() {
  int row = ListBox1->ItemIndex();
  if (row >= 0 && ListBox1->Selected(row)) ListBox2->AddItem(ListBox1->ItemText(row));
}

void Taddthemeform::BitBtn1Click() {
  // Deleting from the end keeps the indices of rows not yet visited: with rows 1 and 3 selected,
  // row 3 goes first and row 1 is still row 1.
  for (int i = ListBox2->Count() - 1; i >= 0; --i)
    if (ListBox2->Selected(i)) ListBox2->DeleteItem(i);
}

void Taddthemeform::BitBtn2Click() {
  std::string name = sys::Trim(ui::InputBox(Caption(), program.Message(15), ""));
  // A blank name adds nothing; the name joins only the plug-in, not the theme list.
  if (!name.empty()) ListBox2->AddItem(name);
}

void Taddthemeform::BitBtn4Click() {
  int row = ListBox2->ItemIndex();
  if (row < 0 || !ListBox2->Selected(row)) return;
  ListBox1->AddItem(ListBox2->ItemText(row));
  (void)WriteThemeList(program, ListBox1->Items());  // it tells of a failure
  // WriteThemeList does not refresh the chooser, so an open one is updated here.
  if (TForm1* chooser = program.forms.Form1.IfCreated()) chooser->ShowThemeList();
}

void Taddthemeform::BitBtn5Click() {
  PluginFile* plugin = ShownPlugin(program);
  // With no shown plug-in there is nothing to write, and OK only sets the result.
  if (!plugin) {
    SetModalResult(ui::ModalResult::Ok);
    return;
  }
  std::string path = plugin->FileName();
  sys::IniFile file(path);
  // A failed write is reported with the file path, but the window still ends with Ok.
  if (!WritePluginThemes(file, program.Language().Name(), ListBox2->Items())) ReportFailure(program, 80, "\r\n" + path);
  SetModalResult(ui::ModalResult::Ok);
  // The main pane is refreshed for the selected node so that it shows the themes just written.
  if (Tmainform* main = program.forms.mainform.IfCreated()) main->Pane().PluginsTreeChange(SelectedNode(program));
}

}  // namespace tweakmanager
