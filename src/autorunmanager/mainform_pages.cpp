// The main window's services page and other places page.
#include <windows.h>

#include "autorunmanager/autorun_list.h"
#include "autorunmanager/mainform.h"
#include "autorunmanager/other_places.h"
#include "autorunmanager/program.h"
#include "autorunmanager/services.h"
#include "autorunmanager/texts.h"
#include "shared/registry_editor.h"
#include "sys/launcher.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace autorun {

// Connects the page controls and actions to their handlers. Each boot-file action opens its file
// through BootFileCommand in a maximized window. The lambda holds file by reference, and that
// reference stays valid because kBootFiles is a constexpr array with static storage.
void TForm1::WirePages() {
  Showserviceinfopanel1->OnClick = [this] {
    // The panel is checked for null because it may not be made yet, as the services page is built
    // on demand; until then only the menu check changes.
    if (bsSkinExPanel1) bsSkinExPanel1->SetVisible(Showserviceinfopanel1->Checked());
  };
  runsrv->OnExecute = [this] { runsrvExecute(); };
  Stopsrv->OnExecute = [this] { StopsrvExecute(); };
  Deletesrv->OnExecute = [this] { DeletesrvExecute(); };
  gotokey->OnExecute = [this] { gotokeyExecute(); };
  Apply->OnExecute = [this] { (void)ApplyExecute(); };  // it shows a failure; the page keeps what it shows
  for (const BootFile& file : kBootFiles) {
    auto* action = Find<ui::Action>(file.action);
    action->OnExecute = [this, &file] {
      sys::CurrentLauncher().Start(BootFileCommand(file, program_.folders), SW_SHOWMAXIMIZED);
    };
  }
}

namespace {

// Controls made on a window after it was scaled take its scale.
void ScaleMadeControls(ui::Control& page) {
  for (ui::Control* control : page.Controls()) control->ScaleToForm();
}

// The wide fields of an info panel end a margin before the panel's right edge, whatever its width now
// (the window's resolution and size), and follow it.
void FitToPanelWidth(ui::ExPanel& panel, std::initializer_list<ui::Control*> fields) {
  // For example, with a client width of 600 and ScaleValue(8) giving 12, right is 588, so a field
  // at Left 100 gets a width of 488.
  const int right = panel.ClientWidth() - panel.ScaleValue(8);
  for (ui::Control* field : fields) {
    field->SetBounds(field->Left(), field->Top(), right - field->Left(), field->Height());
    // Anchoring to both sides keeps the same margin when the panel is resized later.
    field->SetAnchors(ui::kAnchorLeftRight);
  }
}

}  // namespace

// Edit21 marks that the fields already exist, so a second call returns at once. After making them,
// the code scales the listed fields, fits three of them to the panel, applies the texts and shows
// the selected row.
void TForm1::BuildAutorunInfoFields() {
  if (Edit21) return;
  MakeAutorunInfoFields();
  for (ui::Control* field : std::initializer_list<ui::Control*>{Label18, Edit21, Label2, Edit10, Label1, Edit6,
                                                                bsSkinStdLabel1, bsSkinMemo1})
    field->ScaleToForm();
  FitToPanelWidth(*bsSkinExPanel2, {Edit10, Edit6, bsSkinMemo1});
  // Every language applied so far is replayed, so fields made after a language switch show the
  // current texts.
  program_.ApplyPageTexts([this](const shared::LanguageApplier& texts) { ApplyAutorunInfoTexts(*this, texts); });
  ShowSelectedRowInfo();
}

// ListView1 marks that the page is built, so the page is made only once. After the texts are
// applied, the panel takes its stored roll state and is closed when the menu check is off.
void TForm1::BuildServicesPage() {
  if (ListView1) return;
  MakeServicesPage();
  ScaleMadeControls(*TabSheet5);
  FitToPanelWidth(*bsSkinExPanel1, {Edit3, Edit4, Memo1});
  program_.ApplyPageTexts([this](const shared::LanguageApplier& texts) { ApplyServicesTexts(*this, texts); });
  bsSkinExPanel1->SetRollState(program_.settings.srvInfoRollup);
  if (!Showserviceinfopanel1->Checked()) bsSkinExPanel1->Close();
}

void TForm1::BuildOtherPlacesPage() {
  if (ApplyButton) return;
  MakeOtherPlacesPage();
  // These controls are made after the window was scaled, so they need the scale applied to them
  // here.
  ScaleMadeControls(*TabSheet2);
  program_.ApplyPageTexts([this](const shared::LanguageApplier& texts) { ApplyOtherPlacesTexts(*this, texts); });
  // The page may be made in less room than its controls take: the box scrolls to them.
  bsSkinScrollPanel1->UpdateScrollRange();
}

// The start-type texts come from ComboBox1's items in order, so list rows use the same words as
// the combo. Copying stops at the shorter of the two lists, and any extra slots keep their
// defaults.
void TForm1::LoadServices() {
  StartTypeTexts startTexts;
  std::vector<std::string> items = ComboBox1->Items();
  for (size_t i = 0; i < startTexts.size() && i < items.size(); ++i) startTexts[i] = items[i];
  std::vector<ServiceRow> services = LoadServiceRows(*program_.registry, program_.Language().Messages(), startTexts);
  ListView1->BeginUpdate();
  FillServiceList(*ListView1, services);
  ListView1->EndUpdate();
  // The rows are sorted by column 2, and that column's header is marked.
  ListView1ColumnClick(2);
  if (ListView1->Count() > 0) ListView1->SetItemIndex(0);
  // The panel and the actions follow the top row also while the page loads.
  bool loading = program_.listsLoading;
  // The flag is cleared only for this call and then restored, so the caller's loading state
  // survives.
  program_.listsLoading = false;
  ListView1Change();
  program_.listsLoading = loading;
}

// Returns at once while lists load. For a selected row, it reads the service's details fresh from
// the registry and fills the panel. With no selection the panel keeps its old text, and the four
// actions are disabled.
void TForm1::ListView1Change() {
  if (program_.listsLoading) return;
  int index = ListView1->ItemIndex();
  if (index >= 0) {
    ServiceInfo info = ReadServiceInfo(*program_.registry, ServiceRowAt(*ListView1, index).Name(), program_.folders,
                                       program_.Language().Messages());
    Memo1->SetText(info.MemoText());
    Edit3->SetText(info.keyText);
    Edit4->SetText(info.imagePath);
    ComboBox1->SetItemIndex(info.startItem);
  }
  for (ui::Action* action : {runsrv, Stopsrv, Deletesrv, gotokey}) action->SetEnabled(index >= 0);
}

// Returns while lists load, or when no row or no start type is chosen. Otherwise it writes the
// chosen index to the service's key, and column 1 shows the combo's caption only after the write
// succeeds.
void TForm1::ComboBox1Change() {
  int index = ListView1->ItemIndex();
  int startType = ComboBox1->ItemIndex();
  if (program_.listsLoading || index < 0 || startType < 0) return;
  std::string name = ServiceRowAt(*ListView1, index).Name();
  if (SetServiceStartType(*program_.registry, name, startType))
    ListView1->SetItemText(index, 1, ComboBox1->Caption());
  else if (program_.registry->LastError() != ERROR_FILE_NOT_FOUND)  // a key that is gone takes nothing
    ShowFailure(ServiceKeyErrorText(*program_.registry, name));
}

// The clicked column's header gets image 0 and the others none. The rows are read back from the
// list, sorted and refilled, and the selection is restored by service name. For example, a
// selected row at index 3 that sorts to index 0 is selected at 0. With no selection the name is
// empty and nothing is reselected.
void TForm1::ListView1ColumnClick(int column) {
  for (int i = 0; i < ListView1->ColumnCount(); ++i) ListView1->SetColumnImage(i, i == column ? 0 : -1);
  std::vector<ServiceRow> services;
  for (int i = 0; i < ListView1->Count(); ++i) services.push_back(ServiceRowAt(*ListView1, i));
  std::string selected = ListView1->ItemIndex() >= 0 ? services[ListView1->ItemIndex()].Name() : std::string();
  SortServiceRows(services, column);
  ListView1->BeginUpdate();
  FillServiceList(*ListView1, services);
  for (int i = 0; i < static_cast<int>(services.size()); ++i)
    if (!selected.empty() && services[i].Name() == selected) ListView1->SetItemIndex(i);
  ListView1->EndUpdate();
}

// An out-of-range row gets an empty tip. Otherwise the tip is the row's list text followed by the
// service details, read fresh from the registry.
std::string TForm1::ListView1InfoTip(int row) const {
  if (row < 0 || row >= ListView1->Count()) return {};
  ServiceInfo info = ReadServiceInfo(*program_.registry, ServiceRowAt(*ListView1, row).Name(), program_.folders,
                                     program_.Language().Messages());
  return ListItemTipText(*ListView1, row) + ServiceTipText(info, program_.Language().Messages());
}

void TForm1::runsrvExecute() {
  int index = ServiceIndex();
  if (index < 0) return;
  ui::HourglassCursor hourglass;
  // Only a successful start writes message 9 into column 2, but the state image is set to 0 in
  // both cases.
  if (ServiceStart("", ServiceRowAt(*ListView1, index).Name())) ListView1->SetItemText(index, 2, program_.Message(9));
  ListView1->SetItemStateImage(index, 0);
}

void TForm1::StopsrvExecute() {
  int index = ServiceIndex();
  if (index < 0) return;
  ui::HourglassCursor hourglass;
  // Only a successful stop writes message 8 into column 2, but the state image is set to 1 in both
  // cases.
  if (ServiceStop("", ServiceRowAt(*ListView1, index).Name())) ListView1->SetItemText(index, 2, program_.Message(8));
  ListView1->SetItemStateImage(index, 1);
}

void TForm1::DeletesrvExecute() {
  int index = ServiceIndex();
  if (index < 0) return;
  ServiceRow row = ServiceRowAt(*ListView1, index);
  // The prompt is message 0 followed by the row's caption, and any answer other than Yes leaves
  // the key and the row untouched.
  if (ui::CurrentDialogs().MessageDialog(program_.Message(0) + "\n\r" + row.caption, Caption(),
                                         MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // A key that stays keeps its row; one that is gone already has none to keep.
  if (!DeleteServiceKey(*program_.registry, row.Name()) && program_.registry->LastError() != ERROR_FILE_NOT_FOUND) {
    ShowFailure(ServiceKeyErrorText(*program_.registry, row.Name()));
    return;
  }
  ListView1->DeleteItem(index);
}

void TForm1::gotokeyExecute() {
  // Opens the key path shown in Edit3, and only while a service is selected.
  if (ServiceIndex() >= 0) shared::JumpToRegistryKey(Edit3->Text(), "");
}

void TForm1::LoadOtherPlacesPage() {
  OtherPlaces values;
  // Edit12's current text is passed in, so LoadOtherPlaces leaves it as it is when the registry
  // has no System value.
  values.system = Edit12->Text();
  LoadOtherPlaces(*program_.registry, *program_.systemIni, IsNtFamilyName(program_.osName), values);
  CheckBox1->SetChecked(values.hideMessenger);
  CheckBox2->SetChecked(values.noSoundIcon);
  Edit12->SetText(values.system);
  Edit13->SetText(values.shell);
  // The values just shown become the baseline that FormCloseQuery compares against.
  program_.otherPlacesLoaded = OtherPlacesShown();
}

OtherPlaces TForm1::OtherPlacesShown() const {
  // The values follow the declaration order of OtherPlaces: hideMessenger, noSoundIcon, system,
  // shell.
  return {CheckBox1->Checked(), CheckBox2->Checked(), Edit12->Text(), Edit13->Text()};
}

// Returns false only when a write was refused and its failure has been shown. On success the shown
// values become the new baseline, so closing does not ask again.
bool TForm1::ApplyExecute() {
  // Nothing to write before the page has shown what the system holds.
  if (!program_.otherPlacesLoaded) return true;
  OtherPlaces values = OtherPlacesShown();
  std::string failure =
      ApplyOtherPlaces(*program_.registry, *program_.systemIni, IsNtFamilyName(program_.osName), values);
  if (!failure.empty()) {
    ShowFailure(failure);
    return false;
  }
  program_.otherPlacesLoaded = values;
  return true;
}

void TForm1::FormCloseQuery(bool& canClose) {
  const std::optional<OtherPlaces>& loaded = program_.otherPlacesLoaded;
  // The prompt appears only after the page has been loaded and its values differ from the
  // baseline.
  if (!loaded || OtherPlacesShown() == *loaded) return;
  switch (ui::CurrentDialogs().MessageDialog(program_.Message(kUnappliedChangesMessage), Caption(),
                                             MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      // What could not be written stays on the page.
      canClose = ApplyExecute();
      break;
    case IDNO:
      break;
    // Cancel, or any other answer, keeps the window open.
    default:
      canClose = false;
  }
}

}  // namespace autorun
