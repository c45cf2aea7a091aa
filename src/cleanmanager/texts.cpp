// The windows' texts from the language file: every caption section, with the texts that copy
// another text or a message right after their source.
#include <string>
#include <vector>

#include "cleanmanager/disk_page.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "shared/language.h"

namespace cleanmanager {
namespace {

using shared::CaptionKey;
using shared::LanguageApplier;

// Keys firstKey on, one per name.
std::vector<CaptionKey> Run(int firstKey, std::initializer_list<const char*> names) {
  // firstKey++ hands out the current key and then advances it, so Run(12, {"Button11", "Button31",
  // "Minimalinterface1"}) pairs keys 12, 13 and 14 in the order of the names.
  std::vector<CaptionKey> keys;
  for (const char* name : names) keys.push_back({firstKey++, name});
  return keys;
}

// The source must already carry its text in the language being applied, so each copy comes after
// the Captions call that feeds its source.
void CopyCaption(const ui::Component& root, const char* to, const char* from) {
  LanguageApplier::Copy(root.FindComponent(to), root.FindComponent(from));
}

// A copy whose source the window lacks (the registry menu has no "only..." and no "containing in the
// path..." item of its own) takes the key that would have fed the source.
void CopyOrRead(const LanguageApplier& a, std::string_view section, int sourceKey, const ui::Component& root,
                const char* to, const char* from) {
  // The copy is used when the window has the source; otherwise the target reads the source's key
  // itself. In ApplyRegistryPage, Run(33, ...) gives N40 key 43, so N42 either copies N40 or reads
  // key 43 of "regclean".
  if (const ui::Component* source = root.FindComponent(from))
    LanguageApplier::Copy(root.FindComponent(to), source);
  else
    a.Caption(section, sourceKey, root.FindComponent(to));
}

// A name the window does not have is skipped.
void SetText(const ui::Component& root, const char* name, const std::string& text) {
  if (ui::Component* c = root.FindComponent(name)) c->SetCaption(text);
}

// Column captions of a list, one key each from firstKey on.
void Columns(const LanguageApplier& a, std::string_view section, int firstKey, const ui::Component& root,
             const char* listName) {
  a.Columns(section, firstKey, root.Find<ui::ListView>(listName));
}

// One text of a row (column 0: its caption, 1: its description) from a key.
void RowText(const LanguageApplier& a, std::string_view section, int key, ui::ListView& list, int row, int column) {
  // A row at or past Count is skipped, so the fixed row loops below need not find all their rows
  // in the list.
  if (row >= list.Count()) return;
  list.SetItemText(row, column, shared::ReadCaption(a.File(), section, key, list.ItemText(row, column)));
}

// Every row's text of a column from the section's keys "0", "1", ... (the rows the list holds now).
void RowTexts(const LanguageApplier& a, std::string_view section, ui::ListView& list, int column) {
  // The key is the row index: row 2 reads key "2" of the section.
  ui::UpdateScope update(list);
  for (int row = 0; row < list.Count(); ++row) RowText(a, section, row, list, row, column);
}

// Main window: caption from message 100, the menu items from keys 1 to 11, the wizard's buttons 12
// to 14, and the tray item 15.
void ApplyMain(const LanguageApplier& a, TForm1& f) {
  f.SetCaption(Message(100));
  a.Captions("main", f,
             Run(1, {"fastclean", "RegClean", "DiskClean", "FoldersClean", "ListClean", "N47", "N48", "N49", "settmenu",
                     "N51", "N50"}));
  CopyCaption(f, "CheckBox3", "RegClean");
  CopyCaption(f, "CheckBox4", "DiskClean");
  CopyCaption(f, "CheckBox5", "FoldersClean");
  SetText(f, "Label44", Message(0));
  a.Captions("main", f, Run(12, {"Button11", "Button31", "Minimalinterface1"}));
  // N51 got key 10 from the first run, so Exit1 shows that key's text.
  CopyCaption(f, "Exit1", "N51");
  a.Captions("main", f, Run(15, {"Showmainform1"}));
}

// Section "regclean": columns from key 0, labels, buttons and tabs 6 to 14, the ListView4 rows 15
// to 24, ListView9 from 26, and the menus 33 to 44.
void ApplyRegistryPage(const LanguageApplier& a, TForm1& f) {
  const char* s = "regclean";
  Columns(a, s, 0, f, "ListView1");
  a.Captions(s, f,
             Run(6, {"Label10", "Label11", "Label20", "Label28", "Button3", "Button10", "TabSheet4", "TabSheet7",
                     "TabSheet6"}));
  SetText(f, "Label19", Message(0));
  CopyCaption(f, "Button1", "Button11");
  SetText(f, "Button2", Message(1));
  const RegistryOptionControls& o = f.RegistryPage->options;
  {
    ui::UpdateScope update(*o.ListView4);
    // Captions of rows 0 to 8 come from keys 15 to 23 (row 3 reads 18); key 24 then gives row 8's
    // description.
    for (int row = 0; row < 9; ++row) RowText(a, s, 15 + row, *o.ListView4, row, 0);
    RowText(a, s, 24, *o.ListView4, 8, 1);
  }
  a.Caption(s, 25, o.Label3);
  Columns(a, s, 26, f, "ListView9");
  {
    ui::UpdateScope update(*o.ListView9);
    // Only the descriptions (column 1) of rows 0 to 2 are read, from keys 28 to 30.
    for (int row = 0; row < 3; ++row) RowText(a, s, 28 + row, *o.ListView9, row, 1);
  }
  a.Captions(s, f, Run(31, {"CheckBox1", "CheckBox2"}));
  // The names and messages pair by index: Button8 gets 4, Button14 gets 6, Button18 gets 5,
  // Button28 gets 7.
  const char* buttons[] = {"Button8", "Button14", "Button18", "Button28"};
  const int messages[] = {4, 6, 5, 7};
  for (int i = 0; i < 4; ++i) SetText(f, buttons[i], Message(messages[i]));
  a.Captions(s, f,
             Run(33, {"N36", "N38", "MenuItem3", "N41", "MenuItem6", "N58", "MenuItem10", "MenuItem1", "N37",
                      "MenuItem4", "N40", "N44"}));
  // MenuItem1 and N37 have just been set from keys 40 and 41, so their copies come after them.
  for (const char* to : {"MenuItem2", "N45"}) CopyCaption(f, to, "MenuItem1");
  for (const char* to : {"N39", "N43"}) CopyCaption(f, to, "N37");
  CopyOrRead(a, s, 43, f, "N42", "N40");
}

void ApplyDiskPage(const LanguageApplier& a, TForm1& f) {
  const char* s = "filesclean";
  Columns(a, s, 0, f, "ListView2");
  a.Captions(s, f, Run(3, {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet5", "Label9"}));
  Columns(a, s, 8, f, "ListView3");
  a.Captions(s, f, Run(13, {"Button26", "Button12", "Button27", "CheckBox8", "CheckBox6", "CheckBox7"}));
  // The option lists live in DiskPage, which may not be built yet; each list's descriptions come
  // from its own section, by row index.
  if (f.DiskPage) RowTexts(a, "filesclean_maskdesc", *f.DiskPage->options.ListView7, 1);
  a.Captions(s, f, Run(19, {"CheckBox15", "Label14", "Label18"}));
  if (f.DiskPage) {
    RowTexts(a, "filesclean_foldersdesc", *f.DiskPage->options.ListView5, 1);
    RowTexts(a, "filesclean_filesdesc", *f.DiskPage->options.ListView6, 1);
  }
  a.Captions(s, f,
             Run(22, {"RadioButton2", "RadioButton1", "RadioButton3", "CheckBox10", "N4", "N35", "N10", "N11", "N12",
                      "N9", "N23", "N27", "CheckBox9", "N15"}));
  // Keys beyond the designed ones: the column titles of the mask and exception lists.
  Columns(a, s, 36, f, "ListView7");
  Columns(a, s, 38, f, "ListView5");
  Columns(a, s, 40, f, "ListView6");
  // The disk page repeats the registry page's texts.
  const std::pair<const char*, const char*> copies[] = {
      {"Label15", "Label10"},  {"Label23", "Label11"}, {"Label25", "Label20"},  {"Label26", "Label28"},
      {"Label17", "Label19"},  {"Button5", "Button1"}, {"Button13", "Button2"}, {"Button7", "Button3"},
      {"Button4", "Button10"}, {"N30", "N36"},         {"N31", "N38"},          {"N5", "MenuItem3"},
      {"N26", "N41"},          {"N14", "MenuItem6"},   {"N59", "N58"},          {"N1", "MenuItem1"},
      {"N2", "MenuItem1"},     {"N32", "MenuItem1"},   {"N29", "N37"},          {"N28", "N37"},
      {"N46", "N37"},          {"N25", "N40"},         {"N34", "N40"},          {"N33", "N44"}};
  // These sources are set by ApplyRegistryPage, which ApplyPages runs first; run on its own, this
  // function would copy whatever texts they held before.
  for (const auto& [to, from] : copies) CopyCaption(f, to, from);
  // MenuItem4 got key 42 of "regclean", so N3 reads that key when the registry menu has no
  // MenuItem4.
  CopyOrRead(a, "regclean", 42, f, "N3", "MenuItem4");
  const std::pair<const char*, int> messages[] = {{"Button22", 4}, {"Button23", 6}, {"Button24", 5}, {"Button25", 7},
                                                  {"Button15", 4}, {"Button16", 6}, {"Button17", 5}, {"Button19", 4},
                                                  {"Button20", 6}, {"Button21", 5}};
  // The same four messages as the registry page's buttons: 4, 6, 5, 7 in turn, and the last group
  // stops at 5.
  for (const auto& [name, message] : messages) SetText(f, name, Message(message));
}

void ApplyOtherPages(const LanguageApplier& a, TForm1& f) {
  a.Captions("foldersmenu", f, Run(0, {"N19", "N20", "N21", "N17", "N18"}));
  // The check menus of the mask list and the registry exclusions say what the folder list's do.
  const std::pair<const char*, const char*> checkItems[] = {{"N6", "N19"},
                                                            {"N7", "N20"},
                                                            {"N8", "N21"},
                                                            {"CheckAllExclusions", "N19"},
                                                            {"UncheckAllExclusions", "N20"},
                                                            {"InvertExclusions", "N21"}};
  // N19, N20 and N21 got keys 0, 1 and 2 of "foldersmenu" just above.
  for (const auto& [to, from] : checkItems) CopyCaption(f, to, from);
  Columns(a, "foldersclean", 0, f, "ListView8");
  a.Captions("foldersclean", f, Run(3, {"Label31"}));
  // Button3 is the registry page's, key 10 of "regclean".
  CopyCaption(f, "Button9", "Button3");
  RowTexts(a, "Listclean", *f.MRUListView, 0);
  // The names of the lists show whole: the pane grows with the longest.
  f.MRUListView->WidenToRows();
  a.Captions("Listsclean", f, Run(0, {"BitBtn8", "BitBtn7", "BitBtn2", "BitBtn4", "BitBtn5", "BitBtn1"}));
  // BitBtn8 got key 0 of "Listsclean" just above.
  CopyCaption(f, "BitBtn6", "BitBtn8");
}

// An entry dialog takes the texts of the dialog it shares a section with, and the OK and Cancel messages.
void CopyEntryTexts(TEntryForm& to, const TEntryForm& from) {
  // Only the caption and the two labels are copied; the buttons take their messages through
  // EntryButtons.
  to.SetCaption(from.Caption());
  to.Label1->SetCaption(from.Label1->Caption());
  to.Label2->SetCaption(from.Label2->Caption());
}

void EntryButtons(TEntryForm& form) {
  // Button1 takes message 18 and Button2 message 19.
  form.Button1->SetCaption(Message(18));
  form.Button2->SetCaption(Message(19));
}

// The order matters: the disk page copies registry texts, and ApplyOtherPages copies the registry
// page's Button3.
void ApplyPages(const LanguageApplier& a, TForm1& f) {
  ApplyRegistryPage(a, f);
  ApplyDiskPage(a, f);
  ApplyOtherPages(a, f);
}

}  // namespace

// ApplyTexts leaves the pages out until PagesBuilt; this replays ApplyPages with each applier that
// ForEachAppliedLanguage yields, so the pages get the texts the rest of the window got.
void CleanManager::ApplyPageTexts(TForm1& form) const {
  ForEachAppliedLanguage([&form](const LanguageApplier& a) { ApplyPages(a, form); });
}

// The main window is told apart by address, the dialogs by dynamic_cast; a form of any other type
// is left as it is.
void CleanManager::ApplyTexts(ui::Form& form, const LanguageApplier& a) {
  TForm1* main = forms.Form1.IfCreated();
  if (&form == main) {
    ApplyMain(a, *main);
    if (main->PagesBuilt()) ApplyPages(a, *main);
  } else if (auto* sett = dynamic_cast<TSettForm*>(&form)) {
    // The dialog's title repeats the main menu's settmenu item (main key 9) when the main window
    // exists.
    if (main) sett->SetCaption(main->settmenu->Caption());
    a.Captions(
        "Settings", *sett,
        Run(0, {"TabSheet2", "CheckBox1", "CheckBox6", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "Button2"}));
  } else if (auto* files = dynamic_cast<TEdit_file_Form*>(&form)) {
    a.Caption("exceptionform", 0, files);
    a.Captions("exceptionform", *files, Run(1, {"Label1", "Label2"}));
    EntryButtons(*files);
    // The copy goes both ways: whichever of the two dialogs is made second copies from the other,
    // so both end with this section's texts.
    if (TEditFold_Form* folders = forms.EditFold_Form.IfCreated()) CopyEntryTexts(*folders, *files);
  } else if (auto* folders = dynamic_cast<TEditFold_Form*>(&form)) {
    EntryButtons(*folders);
    // The dialog whose texts it copies is made on the way.
    CopyEntryTexts(*folders, *forms.Edit_file_Form);
  } else if (auto* masks = dynamic_cast<TForm2*>(&form)) {
    a.Caption("maskform", 0, masks);
    a.Captions("maskform", *masks, Run(1, {"Label1", "Label2"}));
    EntryButtons(*masks);
    // The same two-way copy as the file and folder dialogs, with "maskform" as the only section
    // read.
    if (TRegMaskForm* registry = forms.RegMaskForm.IfCreated()) CopyEntryTexts(*registry, *masks);
  } else if (auto* registry = dynamic_cast<TRegMaskForm*>(&form)) {
    EntryButtons(*registry);
    CopyEntryTexts(*registry, *forms.Form2);
  } else if (auto* details = dynamic_cast<Tuninstform*>(&form)) {
    a.Caption("uninstform", 0, details);
    a.Captions("uninstform", *details,
               Run(1, {"Label2", "Label3", "Label4", "Label5", "Label1", "Label6", "Label7", "Label8", "Label9",
                       "Label10", "Label11"}));
  } else if (auto* countdown = dynamic_cast<TForm3*>(&form)) {
    a.Caption("cancelform", 0, countdown);
    a.Captions("cancelform", *countdown,
               Run(1, {"Label1", "Label4", "Label2", "Label5", "Button1", "Button3", "Button2"}));
  }
}

}  // namespace cleanmanager
