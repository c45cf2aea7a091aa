/*
 * Wraps the common-controls tree view. The constructor creates the native window, and the methods
 * send TVM_ messages to its handle to add, read, sort, select and expand items; each item carries
 * a caller-owned pointer in its lParam. Notify turns the control's selection, expansion and
 * custom-draw notifications into the On* callbacks. The silent_ flag, set by the destructor, Clear
 * and SetSelected, keeps the two selection callbacks quiet meanwhile. Bold and italic fonts for
 * custom draw are built lazily in styled_, and FontChanged empties them so they are rebuilt from
 * the current font.
 */
#include "ui/treeview.h"

#include "sys/text.h"
#include "ui/imagelist.h"

namespace ui {

// The parent doubles as the owner.
TreeView::TreeView(Control* parent, std::string name) : TreeView(parent, parent, std::move(name)) {}

TreeView::TreeView(Component* owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  // The tree-view window class must be registered through InitCommonControlsEx before CreateHandle
  // can create a WC_TREEVIEWW window.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&init);
  CreateHandle(
      WC_TREEVIEWW,
      WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
      WS_EX_CLIENTEDGE, 121, 97);
}

TreeView::~TreeView() {
  // The items' data belongs to the caller: no event may reach it while the window goes.
  OnChanging = nullptr;
  OnSelect = nullptr;
  OnCustomDrawItem = nullptr;
  // Notify checks silent_ only for the two selection notifications; custom draw is stopped by
  // OnCustomDrawItem being null.
  silent_ = true;
}

TreeItem TreeView::Add(TreeItem parent, const std::string& text, int imageIndex, int selectedIndex, int stateIndex,
                       void* data) {
  // wide must stay alive until TVM_INSERTITEMW returns, because pszText points into its buffer.
  std::wstring wide = sys::Widen(text);
  TVINSERTSTRUCTW insert{};
  // A null parent inserts at the top level through TVI_ROOT.
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = wide.data();
  insert.item.iImage = imageIndex;
  insert.item.iSelectedImage = selectedIndex;
  insert.item.lParam = reinterpret_cast<LPARAM>(data);
  // The index is shifted into bits 12 to 15 of the state. For stateIndex 2, INDEXTOSTATEIMAGEMASK
  // gives 0x2000, and ItemStateImage reads (0x2000 & 0xF000) >> 12 = 2 back. With stateIndex 0 the
  // bits stay 0, so ItemStateImage reports -1.
  if (stateIndex >= 0) {
    insert.item.mask |= TVIF_STATE;
    insert.item.state = INDEXTOSTATEIMAGEMASK(stateIndex);
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
  }
  auto item = reinterpret_cast<TreeItem>(SendMessageW(Handle(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  // The control returns a null handle on failure, so the insert is turned into a Win32Error
  // carrying the last error code.
  if (!item) throw Win32Error("TVM_INSERTITEM", GetLastError());
  return item;
}

void TreeView::Delete(TreeItem item) {
  // The guard keeps a null handle from reaching TVM_DELETEITEM, which treats null like TVI_ROOT
  // and would empty the whole tree.
  if (item) SendMessageW(Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

void TreeView::Clear() {
  // Deleting the selected item makes the control send selection notifications, and silent_ keeps
  // them from the handlers. Afterwards silent_ is false, whatever it was before.
  silent_ = true;
  SendMessageW(Handle(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  silent_ = false;
}

void TreeView::SortChildren(TreeItem parent, const std::function<bool(const void* a, const void* b)>& less) {
  using Less = std::function<bool(const void*, const void*)>;
  TVSORTCB sort{};
  sort.hParent = parent ? parent : TVI_ROOT;
  // The comparator is passed by address in lParam, because lpfnCompare must be a plain function
  // pointer and so the lambda below cannot capture. The address stays valid because
  // TVM_SORTCHILDRENCB sorts synchronously.
  sort.lParam = reinterpret_cast<LPARAM>(&less);
  sort.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM order) -> int {
    const Less& before = *reinterpret_cast<const Less*>(order);
    auto* first = reinterpret_cast<const void*>(a);
    auto* second = reinterpret_cast<const void*>(b);
    // Builds a three-way result from less alone: less(a,b) gives -1, less(b,a) gives 1, and
    // neither gives 0. For example, with data pointers to 3 and 5 and an integer less, the result
    // is -1.
    return before(first, second) ? -1 : before(second, first) ? 1 : 0;
  };
  SendMessageW(Handle(), TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

int TreeView::Count() const { return static_cast<int>(SendMessageW(Handle(), TVM_GETCOUNT, 0, 0)); }

TVITEMW TreeView::GetItem(TreeItem item, UINT mask) const {
  TVITEMW tv{};
  // TVIF_HANDLE makes the control use hItem to pick the item. stateMask covers exactly the bits
  // that ItemStateImage, ItemOverlay and Expanded read.
  tv.mask = mask | TVIF_HANDLE;
  tv.hItem = item;
  tv.stateMask = TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK | TVIS_EXPANDED;
  SendMessageW(Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return tv;
}

std::string TreeView::ItemText(TreeItem item) const {
  // The buffer is zero-filled, so an item the control cannot read gives an empty string; text
  // longer than 1023 characters comes back cut.
  wchar_t text[1024] = {};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = 1024;
  SendMessageW(Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  return sys::Narrow(text);
}

void* TreeView::ItemData(TreeItem item) const {
  // A null item yields nullptr without asking the control.
  return item ? reinterpret_cast<void*>(GetItem(item, TVIF_PARAM).lParam) : nullptr;
}
int TreeView::ItemImage(TreeItem item) const { return GetItem(item, TVIF_IMAGE).iImage; }
int TreeView::ItemSelectedImage(TreeItem item) const { return GetItem(item, TVIF_SELECTEDIMAGE).iSelectedImage; }
int TreeView::ItemStateImage(TreeItem item) const {
  UINT state = (GetItem(item, TVIF_STATE).state & TVIS_STATEIMAGEMASK) >> 12;
  return state ? static_cast<int>(state) : -1;
}
int TreeView::ItemOverlay(TreeItem item) const {
  // The overlay index sits in bits 8 to 11. A state of 0x0300 gives (0x0300 & 0x0F00) >> 8 = 3.
  return static_cast<int>((GetItem(item, TVIF_STATE).state & TVIS_OVERLAYMASK) >> 8);
}

void TreeView::SetItemOverlay(TreeItem item, int overlay) {
  TVITEMW tv{};
  tv.mask = TVIF_STATE | TVIF_HANDLE;
  tv.hItem = item;
  tv.state = INDEXTOOVERLAYMASK(overlay);
  // Limiting stateMask to the overlay bits leaves selection, expansion and the state image as they
  // are. Overlay 0 removes the overlay.
  tv.stateMask = TVIS_OVERLAYMASK;
  SendMessageW(Handle(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
}

bool TreeView::Expanded(TreeItem item) const { return (GetItem(item, TVIF_STATE).state & TVIS_EXPANDED) != 0; }

// These navigation wrappers return null at the end of a level or when no item fits.
TreeItem TreeView::First() const { return TreeView_GetRoot(Handle()); }
TreeItem TreeView::Next(TreeItem item) const { return TreeView_GetNextSibling(Handle(), item); }
TreeItem TreeView::FirstChild(TreeItem item) const { return TreeView_GetChild(Handle(), item); }
TreeItem TreeView::ParentItem(TreeItem item) const { return TreeView_GetParent(Handle(), item); }
TreeItem TreeView::TopItem() const { return TreeView_GetFirstVisible(Handle()); }

TreeItem TreeView::ItemAt(int x, int y) const {
  TVHITTESTINFO hit{};
  hit.pt = {x, y};
  TreeItem item = TreeView_HitTest(Handle(), &hit);
  // TVHT_ONITEM covers the icon, label and state icon. A point on the indent, or right of the
  // label, returns nullptr even when the hit test names that row's item.
  return (hit.flags & TVHT_ONITEM) ? item : nullptr;
}

TreeItem TreeView::Selected() const { return TreeView_GetSelection(Handle()); }

void TreeView::Select(TreeItem item) {
  // The control refuses to select the item that is already selected; the events still run.
  if (item && item == Selected()) {
    // Mirrors Notify: a handler that sets allow to false suppresses OnSelect.
    bool allow = true;
    if (OnChanging) OnChanging(item, allow);
    if (allow && OnSelect) OnSelect(item);
    return;
  }
  // For a different item the control sends TVN_SELCHANGING and TVN_SELCHANGED itself, and Notify
  // passes them to the handlers unless silent_ is set.
  TreeView_SelectItem(Handle(), item);
  // Clearing the selection calls OnSelect(nullptr) directly; OnChanging is not consulted on this
  // path.
  if (!item && OnSelect) OnSelect(nullptr);
}

void TreeView::SetSelected(TreeItem item) {
  // The previous flag is restored rather than cleared, so a call made while Clear or the
  // destructor runs stays silent.
  bool silent = silent_;
  silent_ = true;
  TreeView_SelectItem(Handle(), item);
  silent_ = silent;
}

void TreeView::ExpandAll(TreeItem item, UINT action) {
  // Children are handled before their parent, recursing once per level of depth below the item.
  for (TreeItem child = FirstChild(item); child; child = Next(child)) ExpandAll(child, action);
  TreeView_Expand(Handle(), item, action);
}

void TreeView::Expand(TreeItem item, bool allDescendants) {
  if (!item) return;
  if (allDescendants)
    ExpandAll(item, TVE_EXPAND);
  else
    TreeView_Expand(Handle(), item, TVE_EXPAND);
}

void TreeView::Collapse(TreeItem item, bool allDescendants) {
  if (!item) return;
  if (allDescendants)
    ExpandAll(item, TVE_COLLAPSE);
  else
    TreeView_Expand(Handle(), item, TVE_COLLAPSE);
}

void TreeView::SetImages(ImageList* images) {
  TreeView_SetImageList(Handle(), images ? images->Handle() : nullptr, TVSIL_NORMAL);
}

void TreeView::SetStateImages(ImageList* images) {
  TreeView_SetImageList(Handle(), images ? images->Handle() : nullptr, TVSIL_STATE);
}

void TreeView::FontChanged() {
  // Each cached font was derived from the old font; the next custom draw builds it anew from
  // GetFont.
  for (auto& font : styled_) font.reset();
}

HFONT TreeView::StyledFont(bool bold, bool italic) {
  // Bold adds 1 and italic adds 2, so bold and italic together use slot 3. Notify calls this only
  // when one of the two is set, so slot 0 stays empty.
  auto& slot = styled_[(bold ? 1 : 0) + (italic ? 2 : 0)];
  if (!slot) {
    Font font = GetFont();
    font.bold = bold;
    font.italic = italic;
    slot = std::make_unique<ui::FontHandle>(font);
  }
  // The font belongs to styled_ and stays selectable until FontChanged or destruction.
  return slot->Get();
}

bool TreeView::Notify(NMHDR& header, LRESULT& result) {
  switch (header.code) {
    case TVN_SELCHANGINGW: {
      auto& nm = reinterpret_cast<NMTREEVIEWW&>(header);
      bool allow = true;
      if (!silent_ && OnChanging) OnChanging(nm.itemNew.hItem, allow);
      // For TVN_SELCHANGING a nonzero result makes the control keep the current selection.
      result = allow ? FALSE : TRUE;
      return true;
    }
    case TVN_SELCHANGEDW: {
      auto& nm = reinterpret_cast<NMTREEVIEWW&>(header);
      if (!silent_ && OnSelect) OnSelect(nm.itemNew.hItem);
      result = 0;
      return true;
    }
    case TVN_ITEMEXPANDEDW: {
      auto& nm = reinterpret_cast<NMTREEVIEWW&>(header);
      // Only expansions reach OnExpanded, not collapses, and this notification does not check
      // silent_.
      if (OnExpanded && (nm.action & TVE_EXPAND)) OnExpanded(nm.itemNew.hItem);
      result = 0;
      return true;
    }
    case NM_CUSTOMDRAW: {
      // Returning false with no handler leaves default drawing, and no per-item notifications are
      // requested.
      if (!OnCustomDrawItem) return false;
      auto& cd = reinterpret_cast<NMTVCUSTOMDRAW&>(header);
      if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // CDRF_NOTIFYITEMDRAW makes the control send CDDS_ITEMPREPAINT for each item, which is
        // handled below.
        result = CDRF_NOTIFYITEMDRAW;
        return true;
      }
      if (cd.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return false;
      TreeItemDraw draw;
      OnCustomDrawItem(reinterpret_cast<TreeItem>(cd.nmcd.dwItemSpec), draw);
      result = CDRF_DODEFAULT;
      // Selected items keep the control's highlight text colour.
      if (draw.fontColor != clNone && !(cd.nmcd.uItemState & CDIS_SELECTED)) cd.clrText = ToColorRef(draw.fontColor);
      if (draw.bold || draw.italic) {
        SelectObject(cd.nmcd.hdc, StyledFont(draw.bold, draw.italic));
        // CDRF_NEWFONT tells the control that a different font was selected into the item's DC.
        result = CDRF_NEWFONT;
      }
      return true;
    }
  }
  return false;
}

LRESULT TreeView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A right click selects nothing; the pop-up menu opens for the selected item.
  if (hwnd == Handle() && message == WM_RBUTTONDOWN) {
    SetFocus();
    // The casts to short keep negative client coordinates negative.
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hwnd, &p);
    // WM_CONTEXTMENU carries screen coordinates, hence the ClientToScreen above.
    SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
    // Returning here keeps the click from the default procedure, so the selection does not move.
    return 0;
  }
  return Control::WindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ui
