/*
 * Routes the application's message, input, file, colour, font and folder dialogs through a
 * replaceable Dialogs object. The free helpers call CurrentDialogs(), which returns the object
 * given to SetDialogs, or else a static SystemDialogs that opens the Windows common dialogs. Most
 * dialogs take their owner from DialogOwner: a DialogOwnerScope's window, else the thread's active
 * window, else the application window. The two file-scope pointers are the shared state. A scope
 * restores its predecessor on destruction, so scopes nest when they end in reverse order.
 */
#include "ui/dialogs.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "sys/text.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"

namespace ui {
namespace {

// Null selects the static SystemDialogs.
Dialogs* current = nullptr;
// Set only by DialogOwnerScope; null falls back to GetActiveWindow.
HWND ownerOverride = nullptr;

// The owner of a dialog: the scope's window, else the active form of the thread, else the application window.
HWND DialogOwner() {
  Form::ShowFormsBeingShown();
  HWND owner = ChosenDialogOwner();
  return owner ? owner : App().Handle();
}

bool RunFileDialog(FileDialogOptions& options, bool save) {
  std::wstring filter = FilterToDialogFormat(options.filter);
  std::wstring title = sys::Widen(options.title), ext = sys::Widen(options.defaultExt);
  std::wstring folder = sys::Widen(options.initialDir);
  // The proposed name is truncated so that at least one terminating zero remains; nMaxFile passes
  // the same size to the dialog.
  std::vector<wchar_t> file(32768, L'\0');
  std::wstring proposed = sys::Widen(options.fileName);
  std::copy_n(proposed.begin(), std::min(proposed.size(), file.size() - 1), file.begin());
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = DialogOwner();
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  // Zero or negative indexes become 1, the first filter pair; the chosen 1-based index is written
  // back on success.
  ofn.nFilterIndex = static_cast<DWORD>(std::max(options.filterIndex, 1));
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | (options.overwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
              (options.fileMustExist ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0) |
              (options.showHidden ? OFN_FORCESHOWHIDDEN : 0);
  BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  // On cancel, options keep the caller's values.
  if (!ok) return false;
  options.fileName = sys::Narrow(file.data());
  options.filterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

// The input box: a caption, a prompt, an edit, OK and Cancel.
class InputForm : public Form {
 public:
  // The edit is at least 240 pixels wide, and the buttons are right-aligned under it. With width
  // 240, Cancel sits at left 173, OK 8 pixels before it at 90, and the client area is 256 wide.
  InputForm(const std::string& caption, const std::string& prompt, const std::string& value) {
    SetCaption(caption);
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    PromptLabel.SetCaption(prompt);
    PromptLabel.SetBounds(8, 8, PromptLabel.Width(), PromptLabel.Height());
    int width = std::max(PromptLabel.Width(), 240);
    int top = 8 + PromptLabel.Height() + 6;
    ValueEdit.SetBounds(8, top, width, 21);
    ValueEdit.SetText(value);
    ValueEdit.SelectAll();
    OkButton.SetCaption("OK");
    OkButton.SetDefault(true);
    OkButton.SetModalResult(ModalResult::Ok);
    CancelButton.SetCaption("Cancel");
    CancelButton.SetCancel(true);
    CancelButton.SetModalResult(ModalResult::Cancel);
    top += 21 + 12;
    CancelButton.SetBounds(8 + width - 75, top, 75, 25);
    OkButton.SetBounds(8 + width - 75 - 8 - 75, top, 75, 25);
    SetClientSize(width + 16, top + 25 + 8);
    SetActiveControl(&ValueEdit);
    // The layout above is in designed pixels, so scaling comes last. With a 144 dpi screen and 96
    // designed, every size grows by 3/2.
    ScaleBy(ScreenPixelsPerInch(), PixelsPerInch());
  }

  // The members are built before the constructor body runs, so the body can lay them out.
  Label PromptLabel{this, "PromptLabel"};
  Edit ValueEdit{this, "ValueEdit"};
  Button OkButton{this, "OkButton"};
  Button CancelButton{this, "CancelButton"};
};

}  // namespace

// "Text|*.txt|All|*.*" becomes the four strings separated by zeros, plus two more zeros that end
// the list. An empty filter stays empty, and RunFileDialog passes it as null.
std::wstring FilterToDialogFormat(const std::string& filter) {
  if (filter.empty()) return {};
  std::wstring out = sys::Widen(filter);
  std::replace(out.begin(), out.end(), L'|', L'\0');
  out.push_back(L'\0');
  out.push_back(L'\0');
  return out;
}

HWND ChosenDialogOwner() { return ownerOverride ? ownerOverride : GetActiveWindow(); }

DialogOwnerScope::DialogOwnerScope(HWND owner) : previous_(ownerOverride) { ownerOverride = owner; }

DialogOwnerScope::~DialogOwnerScope() { ownerOverride = previous_; }

Dialogs& CurrentDialogs() {
  // Built on the first call and shared by every later call that finds no replacement set.
  static SystemDialogs system;
  return current ? *current : system;
}

// The previous value is never null: when nothing was set, it is the system object, so passing it
// back restores the same behaviour.
Dialogs* SetDialogs(Dialogs* dialogs) {
  Dialogs* previous = &CurrentDialogs();
  current = dialogs;
  return previous;
}

bool AskYesNo(const std::string& text, const std::string& caption) {
  return CurrentDialogs().MessageDialog(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool AskOkCancel(const std::string& text, const std::string& caption) {
  return CurrentDialogs().MessageDialog(text, caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void ShowMessage(const std::string& text, const std::string& caption) {
  CurrentDialogs().MessageDialog(text, caption, MB_OK);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
  std::string value = defaultValue;
  // The default is returned on cancel; only a confirmed edit replaces it.
  return CurrentDialogs().InputQuery(caption, prompt, value) ? value : defaultValue;
}

int SystemDialogs::MessageDialog(const std::string& text, const std::string& caption, unsigned flags) {
  // An empty caption takes the application's title.
  return MessageBoxW(DialogOwner(), sys::Widen(text).c_str(),
                     sys::Widen(caption.empty() ? App().Title() : caption).c_str(), flags);
}

bool SystemDialogs::InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  InputForm form(caption, prompt, value);
  if (form.RunModal() != ModalResult::Ok) return false;
  value = form.ValueEdit.Text();
  return true;
}

bool SystemDialogs::OpenFile(FileDialogOptions& options) { return RunFileDialog(options, false); }

bool SystemDialogs::SaveFile(FileDialogOptions& options) { return RunFileDialog(options, true); }

bool SystemDialogs::ColorDialog(Color& color) {
  // Static, so custom colours the user defines persist between calls for the life of the process.
  static COLORREF custom[16] = {};
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof(cc);
  cc.hwndOwner = DialogOwner();
  cc.rgbResult = ToColorRef(color);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_ANYCOLOR;
  if (!::ChooseColorW(&cc)) return false;
  color = cc.rgbResult;
  return true;
}

bool SystemDialogs::FontDialog(Font& font, int minSize, int maxSize) {
  LOGFONTW lf{};
  HDC dc = GetDC(nullptr);
  // Negative heights select by character height. For example, 10 pt at 96 dpi gives -MulDiv(10,
  // 96, 72) = -13.
  lf.lfHeight = -MulDiv(font.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(nullptr, dc);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfCharSet = static_cast<BYTE>(font.charset);
  std::wstring name = sys::Widen(font.name);
  // At most LF_FACESIZE - 1 characters are copied, and the zeroed struct keeps the last element as
  // terminator.
  wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof(cf);
  cf.hwndOwner = DialogOwner();
  cf.lpLogFont = &lf;
  cf.rgbColors = ToColorRef(font.color);
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  // Limits apply only when both bounds are positive.
  if (minSize > 0 && maxSize > 0) {
    cf.Flags |= CF_LIMITSIZE;
    cf.nSizeMin = minSize;
    cf.nSizeMax = maxSize;
  }
  if (!::ChooseFontW(&cf)) return false;
  font.name = sys::Narrow(lf.lfFaceName);
  // iPointSize is in tenths of a point, so 105 becomes 10, dropping the half point.
  font.size = cf.iPointSize / 10;
  // FW_BOLD and heavier count as bold; a weight of 600 reads as not bold.
  font.bold = lf.lfWeight >= FW_BOLD;
  font.italic = lf.lfItalic != 0;
  font.underline = lf.lfUnderline != 0;
  font.charset = lf.lfCharSet;
  font.color = cf.rgbColors;
  return true;
}

std::string SystemDialogs::BrowseForFolder(const std::string& title, unsigned flags, int rootFolder) {
  // Uninitialized only when this call succeeded; S_FALSE counts as success and also needs the
  // matching CoUninitialize.
  HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::string result;
  LPITEMIDLIST root = nullptr;
  // If the lookup fails, root stays null and browsing starts at the desktop.
  SHGetSpecialFolderLocation(App().Handle(), rootFolder, &root);
  wchar_t display[MAX_PATH + 1] = {};
  std::wstring text = sys::Widen(title);
  BROWSEINFOW info{};
  info.hwndOwner = App().Handle();
  info.pidlRoot = root;
  info.pszDisplayName = display;
  info.lpszTitle = text.c_str();
  info.ulFlags = flags;
  // The result stays empty on cancel or when the chosen item has no file-system path.
  if (LPITEMIDLIST chosen = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH + 1] = {};
    if (SHGetPathFromIDListW(chosen, path)) result = sys::Narrow(path);
    CoTaskMemFree(chosen);
  }
  if (root) CoTaskMemFree(root);
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

// A replacement Dialogs can override this to answer a form without showing it.
ModalResult SystemDialogs::ShowModal(Form& form) { return form.RunModal(); }

}  // namespace ui
