/*
 * Shows the tips window: one tip text at a time, read from the "Tips" section of a language file,
 * with its number and a check box for showing tips again. FormShow restores the tip number saved
 * in the settings file and opens the language file. The buttons step through the numbers.
 * FormClose saves the check box and the next number and releases the file, so the reader exists
 * only while the window is open.
 */
#include "tweakmanager/windows/tipsform.h"

#include "tweakmanager/program.h"

namespace tweakmanager {

TFormTips::TFormTips(ui::Component* owner, TweakManager& tweakManager)
    : ui::Form(owner, "FormTips"), program(tweakManager) {
  SetCaption(kDesignCaption);
  SetBorderStyle(ui::BorderStyle::ToolWindow);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetStayOnTop(true);
  SetKeyPreview(true);
  SetClientSize(420, 230);
  Image1 = new ui::Image(this, this, "Image1");
  Image1->SetBounds(8, 8, 48, 48);
  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetCaption("Do you know what?");
  Label1->SetBounds(64, 12, 300, 16);
  ui::Font bold = Label1->GetFont();
  bold.bold = true;
  Label1->SetFont(bold);
  Memo1 = new ui::Memo(this, this, "Memo1");
  Memo1->SetBounds(64, 36, 348, 120);
  Memo1->SetReadOnly(true);
  Memo1->SetBorder(false);
  Memo1->SetColor(ui::clBtnFace);
  Label2 = new ui::Label(this, this, "Label2");
  Label2->SetCaption("Tips №");
  Label2->SetBounds(64, 164, 60, 16);
  Label3 = new ui::Label(this, this, "Label3");
  Label3->SetCaption("0");
  Label3->SetBounds(130, 164, 40, 16);
  CheckBox1 = new ui::CheckBox(this, this, "CheckBox1");
  CheckBox1->SetCaption("Show tips next time");
  CheckBox1->SetBounds(200, 164, 212, 17);
  CheckBox1->SetChecked(true);
  BitBtn1 =
      ui::Make<ui::Button>(this, this, {.name = "BitBtn1", .caption = "<< Preview", .bounds = {114, 196, 95, 25}});
  BitBtn2 = ui::Make<ui::Button>(this, this, {.name = "BitBtn2", .caption = "Next >>", .bounds = {214, 196, 95, 25}});
  BitBtn3 = ui::Make<ui::Button>(
      this, this, {.name = "BitBtn3", .caption = "Close", .bounds = {317, 196, 95, 25}, .isCancel = true});
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  BitBtn2->OnClick = [this] { BitBtn2Click(); };
  BitBtn3->OnClick = [this] { Close(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](ui::CloseAction&) { FormClose(); };
}

void TFormTips::FormShow() {
  // Without a settings file, or for a stored number outside 0 to kLastTip, the first tip shown is
  // tip 0.
  int stored = program.settingsFile ? static_cast<int>(program.settingsFile->ReadInteger("Main", "CurrentTips", 0)) : 0;
  tip_ = stored < 0 || stored > kLastTip ? 0 : stored;
  CheckBox1->SetChecked(program.settings.showTips);
  language_ = std::make_unique<sys::IniReader>(program.Folders().languageFolder + "\\telquara_" +
                                               program.Language().Name() + ".lng");
  ShowTip(tip_);
}

void TFormTips::ShowTip(int number) {
  tip_ = number;
  // A missing key or a closed reader gives an empty text rather than an error.
  Memo1->SetText(language_ ? language_->ReadString("Tips", std::to_string(number), "") : std::string());
  Label3->SetCaption(std::to_string(number));
}

// Going back stops at tip 0; it does not wrap.
void TFormTips::BitBtn1Click() { ShowTip(tip_ > 0 ? tip_ - 1 : 0); }

// Going forward wraps, so kLastTip is followed by tip 0.
void TFormTips::BitBtn2Click() { ShowTip(tip_ >= kLastTip ? 0 : tip_ + 1); }

void TFormTips::FormClose() {
  program.settings.showTips = CheckBox1->Checked();
  program.SettingsChanged();
  // The number saved is one past the tip on screen, wrapping from kLastTip to 0, so the next
  // opening starts one tip further on.
  tip_ = tip_ >= kLastTip ? 0 : tip_ + 1;
  // The number only chooses the tip shown first next time.
  if (program.settingsFile) (void)program.settingsFile->WriteInteger("Main", "CurrentTips", tip_);
  // Releasing the reader here is why FormShow opens it anew on every showing.
  language_.reset();
}

}  // namespace tweakmanager
