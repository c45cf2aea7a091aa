#include "controlcenter/program.h"

#include <cstdint>

#include "controlcenter/mainform.h"
#include "controlcenter/settingsform.h"
#include "maindll/maindll.h"
#include "sys/command_line.h"
#include "sys/files.h"
#include "sys/text.h"

namespace controlcenter {

ControlCenter::ControlCenter() : ProgramBase(kApplicationTitle, kLanguagePrefix, {}), Form1(*this), Form3(*this) {
  queryOs = [] {
    uint8_t nt = 0;
    return sys::AnsiToUtf8(getos(&nt));
  };
  queryLanguage = [] { return sys::AnsiToUtf8(get_lang_name()); };
  minimizeSwitch = [] { return FindCmdLineSwitch("minimize", sys::SwitchIntroducers("-/").data()) != 0; };
  SetExecutablePath(sys::ModuleFileName());
}

ControlCenter::~ControlCenter() { DestroyForms(); }

void ControlCenter::SetExecutablePath(std::string path) {
  executable_ = std::move(path);
  SetFolder(sys::ExtractFilePath(executable_));
  languageFolder_ = Folder() + "Language\\";
  skinsFolder_ = Folder() + "Skins\\";
}

TForm1& MainWindow() {
  ControlCenter& p = Program();
  return p.mainForm ? *p.mainForm : p.Form1.Get();
}

}  // namespace controlcenter
