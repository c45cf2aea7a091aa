// Notification-area icon: an icon with a hint in the task bar's notification area, a pop-up menu on
// the right button, click and double-click events, an animation through the pictures of an image
// list, and the main form hidden into it (when the application is minimised, if asked). The icon
// comes back by itself when Explorer restarts.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/component.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace ui {

class ImageList;
class PopupMenu;

class TrayIcon : public Component, private WindowHandler {
 public:
  explicit TrayIcon(Component* owner, std::string name = {});
  ~TrayIcon() override;

  // Whether the icon is to be in the notification area.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Whether the shell holds the icon now (false while there is no task bar, and until the first add's
  // timer, which lets the program's window show first).
  bool Added() const { return added_; }
  // Takes the icon out of the shell as the process is about to end, waiting at most maxWaitMs for the
  // shell to answer: the request is the shell's once made, so a slow shell holds no close.
  void RemoveBeforeExit(DWORD maxWaitMs);

  // The tooltip; the shell shows at most 127 characters.
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override;
  // An icon the caller keeps; it replaces the picture of the image list.
  HICON Icon() const { return icon_; }
  void SetIcon(HICON icon);
  ImageList* Images() const { return images_; }
  void SetImages(ImageList* images);
  // The picture of the image list shown; -1 while SetIcon's icon is shown.
  int IconIndex() const { return iconIndex_; }
  void SetIconIndex(int index);
  // Shows the pictures of the image list one after another, every interval.
  bool Animate() const { return animation_.Enabled(); }
  void SetAnimate(bool animate);
  unsigned AnimateInterval() const { return animation_.Interval(); }
  void SetAnimateInterval(unsigned ms);

  PopupMenu* GetPopupMenu() const { return popupMenu_; }
  void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

  // Minimising the application hides the main form here instead of to the task bar.
  bool MinimizeToTray() const { return minimizeToTray_; }
  void SetMinimizeToTray(bool minimize) { minimizeToTray_ = minimize; }
  // The main form without its window or task-bar button, only the icon left; and back: shown,
  // restored and in front.
  void HideMainForm();
  void ShowMainForm();

  std::function<void()> OnClick, OnDblClick;

  // The hidden window the shell reports to (made with the first add), and the message it sends there.
  HWND Handle() const { return window_; }
  static constexpr UINT kCallbackMessage = WM_APP + 0x70;

 private:
  LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void Notify(DWORD action);
  void SetShownIcon(HICON icon, bool owned);
  void NextPicture();

  HWND window_ = nullptr;
  UINT id_;
  bool visible_ = false;
  bool added_ = false;
  std::string hint_;
  HICON icon_ = nullptr;
  bool ownsIcon_ = false;
  ImageList* images_ = nullptr;
  int iconIndex_ = -1;
  Timer animation_{nullptr};
  Timer firstAdd_{nullptr};
  PopupMenu* popupMenu_ = nullptr;
  bool minimizeToTray_ = false;
  bool doubleClicked_ = false;
};

}  // namespace ui
