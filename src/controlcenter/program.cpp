/*
 * Constructs the control center object and returns its main window, which is made on demand.
 */
#include "controlcenter/program.h"

#include "controlcenter/mainform.h"
#include "controlcenter/settingsform.h"
#include "maindll/maindll.h"
#include "sys/command_line.h"

namespace controlcenter {

ControlCenter::ControlCenter() : ProgramBase(kApplicationTitle, kLanguagePrefix, {}), Form1(*this), Form3(*this) {
  AskMainDll();
  minimizeSwitch = [] { return FindCmdLineSwitch("minimize", sys::SwitchIntroducers("-/").data()) != 0; };
}

ControlCenter::~ControlCenter() { DestroyForms(); }

TForm1& MainWindow() {
  ControlCenter& p = Program();
  // While the window is still being built, the slot holds no window yet, but mainForm already
  // points at it.
  return p.mainForm ? *p.mainForm : p.Form1.Get();
}

}  // namespace controlcenter
