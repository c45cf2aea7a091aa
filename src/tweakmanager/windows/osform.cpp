/*
 * Asks the user to pick one of seven systems and stores the pick as the program's system code. OK
 * maps the chosen radio row i to kOsCodes[i], sets program.osCode, runs OnSystemChanged and closes
 * with Ok. Cancel closes with Cancel and leaves the code as it was.
 */
#include "tweakmanager/windows/osform.h"

#include "tweakmanager/program.h"
#include "ui/dialogs.h"

namespace tweakmanager {

TOSForm::TOSForm(ui::Component* owner, TweakManager& tweakManager) : ui::Form(owner, "OSForm"), program(tweakManager) {
  SetCaption("Zarnik Tweaker Professional");
  SetBorderStyle(ui::BorderStyle::SizeToolWindow);
  SetPosition(ui::FormPosition::ScreenCenter);
  SetClientSize(360, 210);

  Label1 = new ui::Label(this, this, "Label1");
  Label1->SetWordWrap(true);
  Label1->SetBounds(8, 8, 344, 40);
  Label1->SetCaption("Zarnik Tweaker Professional don't support Your system! Choose system that you wan't to have!");

  RadioGroup1 = new ui::RadioGroup(this, this, "RadioGroup1");
  RadioGroup1->SetBounds(8, 52, 344, 116);
  RadioGroup1->SetCaption("Support systems");
  RadioGroup1->SetColumns(2);
  // Item i stands for kOsCodes[i], so this list must keep that table's order.
  RadioGroup1->SetItems(
      {"Windows 95", "Windows 98", "Windows ME", "Windows NT", "Windows 2000", "Windows XP", "Windows 2003 Server"});

  Button1 = new ui::Button(this, this, "Button1");
  Button1->SetCaption("OK");
  Button1->SetBounds(196, 176, 75, 25);
  Button1->SetDefault(true);
  Button1->OnClick = [this] { Button1Click(); };

  Button2 = new ui::Button(this, this, "Button2");
  Button2->SetCaption("Cancel");
  Button2->SetBounds(277, 176, 75, 25);
  Button2->SetCancel(true);
  Button2->OnClick = [this] { Button2Click(); };
}

void TOSForm::Button1Click() {
  int row = RadioGroup1->ItemIndex();
  // ItemIndex is -1 when nothing is chosen. A row past the end of kOsCodes is also refused. Either
  // way message 34 is shown and the dialog stays open.
  if (row < 0 || row >= static_cast<int>(std::size(kOsCodes))) {
    ui::ShowMessage(program.Message(34));
    return;
  }
  // The code is stored before the callback runs, so OnSystemChanged already sees the new system.
  program.osCode = kOsCodes[row];
  if (OnSystemChanged) OnSystemChanged();
  SetModalResult(ui::ModalResult::Ok);
  Close();
}

void TOSForm::Button2Click() {
  SetModalResult(ui::ModalResult::Cancel);
  Close();
}

}  // namespace tweakmanager
