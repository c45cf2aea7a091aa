/*
 * Builds the wizard panel of the main window and runs its one-pass search and cleanup: three boxes
 * pick the registry, drive and temporary-folder steps, red count labels open the matching page,
 * Label44 reports progress and Button11 and Button31 start the search and the cleanup. The host's
 * ScanFlags carry the state shared with the pages: wizardRunning, quitRequested, the per-scan
 * stopped and aborted flags, the scan seconds and forceTicks. Button11's tag is 1 while a search
 * runs, so the same button stops it. The steps run one after another through steps_ on the UI
 * thread and pump messages in between. A scheduled start goes StartCountdown, then ForceTimerTimer
 * each second, then the search, the optional cleanup and the close.
 */
#include "cleanmanager/wizard_page.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <tuple>

#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {

namespace {

// The bottom panels with the page buttons of the registry, disk and temporary-folders pages.
constexpr const char* kPageButtonPanels[] = {"Panel2", "Panel9", "Panel10"};

void Notice(const std::string& text) { ui::CurrentDialogs().MessageDialog(text, ui::App().Title(), MB_OK); }

}  // namespace

WizardPage::WizardPage(ui::Form& window, PageHost& host, const WizardPageParts& parts)
    : ui::Component(&window, kName), window_(window), host_(host), parts_(parts) {
  ui::Form& form = window;
  GroupBox4 = new ui::GroupBox(&form, parts.panel, "GroupBox4");
  GroupBox4->SetBounds(16, 16, 480, 140);
  // The three boxes sit at tops 24, 48 and 72 and start checked, so a scheduled run searches
  // everything unless the settings say otherwise.
  for (auto [box, name, top] :
       {std::tuple{&CheckBox3, "CheckBox3", 24}, {&CheckBox4, "CheckBox4", 48}, {&CheckBox5, "CheckBox5", 72}})
    *box = ui::Make<ui::CheckBox>(&form, GroupBox4, {.name = name, .bounds = {16, top, 230, 17}, .checked = true});
  // The counts of the three searches, red and underlined: a click opens the page.
  for (auto [label, name, top] :
       {std::tuple{&Label36, "Label36", 24}, {&Label34, "Label34", 48}, {&Label37, "Label37", 72}}) {
    *label = ui::Make<ui::Label>(&form, GroupBox4, {.name = name, .caption = "0", .bounds = {260, top, 200, 17}});
    // The font is a copy: it takes effect only through SetFont.
    ui::Font font = (*label)->GetFont();
    font.bold = font.underline = true;
    font.color = ui::clRed;
    (*label)->SetFont(font);
    (*label)->SetCursor(IDC_HAND);
  }
  Label36->OnClick = [this] { parts_.registryPage->Execute(); };
  Label34->OnClick = [this] { parts_.diskPage->Execute(); };
  Label37->OnClick = [this] { parts_.foldersPage->Execute(); };
  Label44 = new ui::Label(&form, GroupBox4, "Label44");
  Label44->SetAutoSize(false);
  Label44->SetBounds(16, 104, 448, 17);
  Label44->SetAlignment(ui::TextAlign::Center);
  Panel13 = new ui::Panel(&form, parts.panel, "Panel13");
  Panel13->SetBounds(16, 164, 480, 41);
  Button11 =
      ui::Make<ui::Button>(&form, Panel13, {.name = "Button11", .caption = "Начать поиск", .bounds = {8, 8, 150, 25}});
  Button31 = ui::Make<ui::Button>(&form, Panel13,
                                  {.name = "Button31", .caption = "Очистить все", .bounds = {166, 8, 150, 25}});
  for (ui::Button* button : {Button11, Button31}) {
    ui::Font font = button->GetFont();
    font.bold = true;
    button->SetFont(font);
  }
  // The cleanup stays off until FinishSearch finds a count that is not "0".
  Button31->SetEnabled(false);
  Button11->OnClick = [this] { Button11Click(); };
  Button31->OnClick = [this] { Button31Click(); };
  // At 1000 ms a tick, the countdown's five ticks take about five seconds.
  parts.countdownTimer->SetInterval(1000);
  parts.countdownTimer->OnTimer = [this] { ForceTimerTimer(); };
}

void WizardPage::SetPageButtonsVisible(bool visible) {
  for (const char* name : kPageButtonPanels)
    if (auto* panel = window_.Find<ui::Control>(name)) panel->SetVisible(visible);
}

void WizardPage::Button11Click() {
  // Search sets the tag to 1; FinishSearch and StopSearch put it back to 0.
  if (Button11->Tag() == 1)
    StopSearch();
  else
    Search();
}

void WizardPage::Search() {
  ScanFlags& f = host_.Flags();
  for (ui::Label* label : {Label36, Label34, Label37}) label->SetCaption("0");
  f.wizardRunning = true;
  f.quitRequested = false;
  f.regScanAborted = f.driveScanAborted = false;
  for (ui::CheckBox* box : {CheckBox3, CheckBox4, CheckBox5}) box->SetEnabled(false);
  // A page's own scan that is not stopped blocks the wizard: the notice (85 or 86) is shown, that
  // page opens, and only FinishSearch runs.
  bool blocked = false;
  if (!f.regScanStopped) {
    Notice(host_.Message(85));
    parts_.registryPage->Execute();
    blocked = true;
  }
  if (!blocked) {
    if (steps_) steps_->ClearRegistryResults();
    if (!f.driveScanStopped) {
      Notice(host_.Message(86));
      parts_.diskPage->Execute();
      blocked = true;
    }
  }
  if (!blocked) {
    if (steps_) steps_->ClearJunkResults();
    SetPageButtonsVisible(false);
    Button31->SetEnabled(false);
    Button11->SetTag(1);
    Button11->SetCaption(host_.Message(1));
    // The messages pumped here let the new caption paint and let a click on the stop button reach
    // StopSearch.
    ui::App().ProcessMessages();
    // Each step checks wizardRunning, so a StopSearch during an earlier step's message pumping
    // skips the later steps.
    f.wizardRunning = true;
    f.regScanSeconds = f.driveScanSeconds = 0;
    if (CheckBox3->Checked() && f.wizardRunning) {
      Label36->SetCaption("0");
      parts_.progress->SetPosition(0);
      Label44->SetCaption(host_.Message(87));
      if (steps_) steps_->SearchRegistry();
    }
    if (CheckBox4->Checked() && f.wizardRunning) {
      Label34->SetCaption("0");
      parts_.progress->SetPosition(0);
      Label44->SetCaption(host_.Message(88));
      if (steps_) steps_->SearchDrives();
    }
    if (CheckBox5->Checked() && f.wizardRunning) {
      Label37->SetCaption("0");
      parts_.progress->SetPosition(0);
      Label44->SetCaption(host_.Message(89));
      f.tempFoldersTotal = steps_ ? steps_->MeasureTempFolders() : 0;
      char megabytes[64];
      // Bytes to megabytes with two decimals: 3145728 gives "3.00".
      std::snprintf(megabytes, sizeof megabytes, "%.2f", static_cast<double>(f.tempFoldersTotal) / 1048576.0);
      if (auto* total = window_.Find<ui::Control>("Label32")) total->SetCaption(megabytes);
      Label37->SetCaption(std::string(megabytes) + " " + host_.Message(33));
    }
    // The completed notice is left out after a stop or quit and when the "fc" switch is given.
    if (!f.quitRequested && !host_.HasCmdSwitch("fc")) host_.SearchCompleted();
  }
  FinishSearch();
}

void WizardPage::FinishSearch() {
  ScanFlags& f = host_.Flags();
  // The two scans' seconds split into minutes and seconds: 125 shows as 2 and 5.
  int total = f.regScanSeconds + f.driveScanSeconds;
  Label44->SetCaption(host_.Message(25) + "! " + host_.Message(26) + " - " + std::to_string(total / 60) + " " +
                      host_.Message(27) + " " + std::to_string(total % 60) + " " + host_.Message(28));
  parts_.progress->SetPosition(0);
  Button11->SetTag(0);
  Button11->SetCaption(host_.Message(21));
  f.wizardRunning = false;
  // The temporary-folder label reads "0.00" plus message 33 after a measurement, never "0", so a
  // measured folder step always enables the cleanup.
  Button31->SetEnabled(!(Label36->Caption() == "0" && Label34->Caption() == "0" && Label37->Caption() == "0"));
  SetPageButtonsVisible(true);
  for (ui::CheckBox* box : {CheckBox3, CheckBox4, CheckBox5}) box->SetEnabled(true);
}

void WizardPage::StopSearch() {
  ScanFlags& f = host_.Flags();
  f.wizardRunning = false;
  // quitRequested keeps Search from showing the completed notice and keeps ForceTimerTimer from
  // cleaning afterwards.
  f.quitRequested = true;
  SetPageButtonsVisible(true);
  Button31->SetEnabled(true);
  Button11->SetTag(0);
  Button11->SetCaption(host_.Message(21));
  if (!f.driveScanStopped) f.driveScanStopped = true;
  if (!f.regScanStopped) f.regScanStopped = true;
  parts_.progress->SetPosition(0);
}

// The same guard as Search; outside "fc" the user must confirm message 90.
void WizardPage::Button31Click() {
  ScanFlags& f = host_.Flags();
  if (!f.regScanStopped) {
    Notice(host_.Message(85));
    parts_.registryPage->Execute();
    return;
  }
  if (!f.driveScanStopped) {
    Notice(host_.Message(86));
    parts_.diskPage->Execute();
    return;
  }
  if (!host_.HasCmdSwitch("fc") &&
      ui::CurrentDialogs().MessageDialog(host_.Message(90), ui::App().Title(), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  f.silentClean = true;
  ui::ProgressBar& bar = *parts_.progress;
  Label44->SetCaption(host_.Message(91));
  if (steps_) steps_->FixRegistry();
  Label36->SetCaption("0");
  // The bar moves in thirds of Max: with Max 100 it goes to 33, then 67, then 100.
  bar.SetPosition(static_cast<int>(std::lround(bar.Max() / 3.0)));
  ui::App().ProcessMessages();
  Label44->SetCaption(host_.Message(92));
  if (steps_) steps_->RemoveJunkFiles();
  Label34->SetCaption("0");
  bar.SetPosition(static_cast<int>(std::lround(2.0 * bar.Max() / 3.0)));
  ui::App().ProcessMessages();
  Label44->SetCaption(host_.Message(93));
  if (steps_) steps_->ClearTempFolders();
  Label37->SetCaption("0");
  bar.SetPosition(bar.Max());
  ui::App().ProcessMessages();
  bar.SetPosition(0);
  Label44->SetCaption(host_.Message(94));
  f.silentClean = false;
}

void WizardPage::Edit2Change(const std::string& count) {
  // Counts arriving outside a wizard search are ignored; the registry count takes message 95 after
  // it.
  if (host_.Flags().wizardRunning) Label36->SetCaption(count + " " + host_.Message(95));
}

void WizardPage::Edit6Change(const std::string& count) {
  if (host_.Flags().wizardRunning) Label34->SetCaption(count);
}

void WizardPage::ConnectCountdown() {
  TForm3& countdown = *parts_.countdown;
  countdown.Button1->OnClick = [this, &countdown] {
    // A forceTicks of 5 makes the next timer tick exceed 4 and start at once.
    host_.Flags().forceTicks = 5;
    countdown.Close();
  };
  auto stop = [this, &countdown] {
    // The cancel button turns the timer off before it can reach the search; Button2 also closes
    // the main window.
    host_.Flags().driveScanStopped = host_.Flags().regScanStopped = true;
    parts_.countdownTimer->SetEnabled(false);
    countdown.Close();
  };
  countdown.Button3->OnClick = stop;
  countdown.Button2->OnClick = [this, stop] {
    stop();
    window_.Close();
  };
}

void WizardPage::StartCountdown() {
  const SchedulerOptions& scheduler = parts_.scheduler;
  // Without autosearch neither the dialog nor the timer starts.
  if (!scheduler.autosearch) return;
  if (scheduler.showCancelDialog) {
    ConnectCountdown();
    parts_.countdownTimer->SetEnabled(true);
    parts_.countdown->Show();
  } else {
    // Without the dialog the call below raises forceTicks to 6 and runs the search at once.
    host_.Flags().forceTicks = 5;
    ForceTimerTimer();
  }
}

void WizardPage::ForceTimerTimer() {
  ScanFlags& f = host_.Flags();
  // The dialog exists when the start showed it; the run at once counts without it.
  TForm3* countdown = parts_.countdown.IfCreated();
  ++f.forceTicks;
  // Counting up from 0, ticks 1 to 4 show 4 down to 1 and return; the fifth goes on.
  if (countdown) countdown->Label3->SetCaption(std::to_string(5 - f.forceTicks));
  if (f.forceTicks <= 4) return;
  if (countdown) countdown->Close();
  parts_.countdownTimer->SetEnabled(false);
  const SchedulerOptions& scheduler = parts_.scheduler;
  // The scheduler options are read again, since the timer can also be started from elsewhere.
  if (!scheduler.autosearch) return;
  if (scheduler.autohide) ui::App().Minimize();
  // Search runs to its end inside this call, so the flags below show how it ended.
  Button11Click();
  // A search the user stopped, quit or aborted is not followed by a cleanup or the close.
  bool completed = !f.quitRequested && !f.regScanAborted && !f.driveScanAborted;
  if (!scheduler.autoclean || !completed) return;
  Button31Click();
  // The close comes only after a cleanup has run.
  if (scheduler.autoclose) window_.Close();
}

}  // namespace cleanmanager
