/*
 * Holds the built-in English messages and applies section "main" of the language file to the main
 * window and the Properties dialog. Each control gets the text of a numbered key through
 * shared::LanguageApplier, and Hint reads a key into a control's hint. The info panel, services
 * and other-places texts are applied only while Edit21, ListView1 and ApplyButton are non-null.
 */
#include "autorunmanager/texts.h"

#include <string>

#include "autorunmanager/mainform.h"
#include "autorunmanager/program.h"
#include "autorunmanager/properties_form.h"
#include "shared/language.h"

namespace autorun {

// The index is the message number: ServiceStateMessage's 8 is "Stopped" and 9 "Running"; entry 5
// holds another "Running" text of its own.
const std::array<std::string_view, 23> kDefaultMessages = {
    "Are you really won't to remove?",
    "Can't create, please enter the name!",
    "Can't create, please enter the command!",
    "Can't create file with such name: ",
    "When writing in file win.ini, command line must not contain space, otherwise record divided by spaces are "
    "interpreted as separate commands!",
    "Running",
    "Wrong file name!",
    "The Specified file is not found!",
    "Stopped",
    "Running",
    "Paused",
    "Start pending",
    "Stop pending",
    "Continue pending",
    "Pause pending",
    "Key",
    "Command",
    "Description",
    "Placement",
    "Company",
    "Version",
    "Comments",
    "Name",
};

namespace {

// Numbers 24 to 28 and 100 come after the 23 built-in ones; 100 is a file-dialog filter of
// display|pattern pairs.
constexpr shared::AddedMessage kAddedMessages[] = {
    // Refusals of an entry's write or edit, and the close with the other places not applied.
    {24, "An entry of this name is in this place already: "},
    {25, "This entry is the file itself: only its name, its StartUp folder and its state can be changed!"},
    {26,
     "When writing in file win.ini, command line must not contain a comma outside double quotes, otherwise the "
     "record divided by the comma is interpreted as separate commands!"},
    {27, "The changes of this page are not applied. Apply them now?"},
    // A Startup entry left alone.
    {28, "The entry is a link or is reached through one: it is left as it is."},
    {100, "All Files (*.*)|*.*|Execute Files (*.exe,*.bat,*.com)|*.exe;*.bat;*.com"},  // the command's file dialog
};

constexpr const char* kSection = "main";

// A null target is skipped; the current hint is passed to ReadCaption as the value for a key the
// file lacks.
void Hint(const shared::LanguageApplier& texts, int key, ui::Component* target) {
  if (target) target->SetHint(shared::ReadCaption(texts.File(), kSection, key, target->Hint()));
}

// An action's caption, and the same text as its hint.
void CaptionAndHint(const shared::LanguageApplier& texts, int key, ui::Action* action) {
  action->SetHint(texts.Caption(kSection, key, action));
}

}  // namespace

std::span<const shared::AddedMessage> AddedMessages() { return kAddedMessages; }

void ApplyMainTexts(TForm1& f, const shared::LanguageApplier& t) {
  t.Caption(kSection, 1, &f);
  t.Caption(kSection, 7, f.TabSheet1);
  t.Caption(kSection, 8, f.TabSheet2);
  Hint(t, 9, f.ListView2);
  const std::pair<int, ui::Action*> autorunActions[] = {{14, f.Delete},      {16, f.Add},  {18, f.gotolocation},
                                                        {20, f.Enbl_Dsbl},   {22, f.Edit}, {24, f.Run},
                                                        {251, f.gotocommand}};
  for (auto [key, action] : autorunActions) CaptionAndHint(t, key, action);
  // Keys 26 to 33 are the Properties dialog's.
  t.Caption(kSection, 40, f.TabSheet1);
  t.Caption(kSection, 41, f.TabSheet5);
  t.Caption(kSection, 44, f.TabSheet2);
  CaptionAndHint(t, 57, f.Deletesrv);
  const std::pair<int, ui::Action*> fileHints[] = {{59, f.Autoexec}, {60, f.config},     {61, f.system},
                                                   {62, f.winstart}, {63, f.Autoexecnt}, {64, f.confignt},
                                                   {65, f.bootini},  {66, f.wininit}};
  for (auto [key, action] : fileHints) Hint(t, key, action);
  t.Caption(kSection, 67, f.Apply);
  t.Columns(kSection, 70, f.ListView2, 0, 4);
  t.Caption(kSection, 83, f.bsSkinExPanel2);
  // While Edit21 is null the autorun info texts are skipped; the same holds below for ListView1
  // and ApplyButton.
  if (f.Edit21) ApplyAutorunInfoTexts(f, t);
  CaptionAndHint(t, 89, f.runsrv);
  CaptionAndHint(t, 90, f.Stopsrv);
  t.Caption(kSection, 84, f.File1);
  // Action1 takes key 29, inside the range noted above for the Properties dialog;
  // ApplyPropertiesTexts does not read 29.
  t.Caption(kSection, 29, f.Action1);
  t.Caption(kSection, 91, f.Exit);
  t.Caption(kSection, 92, f.About);
  t.Caption(kSection, 93, f.showmainwindow);
  t.Caption(kSection, 94, f.help);
  t.Caption(kSection, 95, f.View1);
  t.Caption(kSection, 96, f.Showmaininfo1);
  t.Caption(kSection, 97, f.Showserviceinfopanel1);
  CaptionAndHint(t, 98, f.gotokey);
  t.Caption(kSection, 99, f.Showbuttonspanel1);
  if (f.ListView1) ApplyServicesTexts(f, t);
  if (f.ApplyButton) ApplyOtherPlacesTexts(f, t);
}

void ApplyAutorunInfoTexts(TForm1& f, const shared::LanguageApplier& t) {
  // Label18 copies ListView2's first column caption, so this must run after the columns are set,
  // as ApplyMainTexts does with key 70 first.
  f.Label18->SetCaption(f.ListView2->ColumnCaption(0));
  f.bsSkinStdLabel1->SetCaption(Program().Message(17));
  t.Caption(kSection, 85, f.Label1);
  t.Caption(kSection, 86, f.Label2);
}

void ApplyServicesTexts(TForm1& f, const shared::LanguageApplier& t) {
  t.Columns(kSection, 48, f.ListView1, 0, 2);
  const std::pair<int, ui::Component*> serviceHints[] = {
      {51, f.ListView1}, {52, f.Edit3}, {53, f.Edit4}, {54, f.Memo1}, {55, f.ComboBox1}};
  for (auto [key, target] : serviceHints) Hint(t, key, target);
  t.Caption(kSection, 56, f.Label6);
  // The selected index is kept across SetItems so the shown start type survives replacing the
  // items.
  int startType = f.ComboBox1->ItemIndex();
  f.ComboBox1->SetItems(t.Items(kSection, 76, f.ComboBox1->Items()));
  f.ComboBox1->SetItemIndex(startType);
  // Copies the caption that key 83 gave bsSkinExPanel2 in ApplyMainTexts, so both info panels
  // share one text.
  f.bsSkinExPanel1->SetCaption(f.bsSkinExPanel2->Caption());
  t.Columns(kSection, 87, f.ListView1, 2, 2);
}

void ApplyOtherPlacesTexts(TForm1& f, const shared::LanguageApplier& t) {
  const std::pair<int, ui::Component*> captions[] = {{253, f.Label10}, {254, f.Label12},  {35, f.Label15},
                                                     {36, f.Label17},  {37, f.CheckBox1}, {39, f.CheckBox2}};
  for (auto [key, target] : captions) t.Caption(kSection, key, target);
  Hint(t, 68, f.Edit12);
  Hint(t, 69, f.Edit13);
}

void ApplyPropertiesTexts(TForm2& d, const shared::LanguageApplier& t) {
  t.Caption(kSection, 26, &d);
  t.Caption(kSection, 27, d.Label1);
  t.Caption(kSection, 28, d.Label27);
  // Label2 has no key of its own: it takes the message that names an entry's placement.
  d.Label2->SetCaption(Program().Message(18));
  t.Caption(kSection, 30, d.CheckBox1);
  t.Caption(kSection, 31, d.bsSkinSpeedButton1);
  t.Caption(kSection, 32, d.Button1);
  t.Caption(kSection, 33, d.Button2);
}

}  // namespace autorun
