#include "controlcenter/program.h"

#include <cstdint>
#include <stdexcept>

#include "controlcenter/mainform.h"
#include "controlcenter/settingsform.h"
#include "maindll/maindll.h"
#include "sys/files.h"
#include "sys/text.h"

namespace controlcenter {
namespace {

ControlCenter* g_program = nullptr;

}  // namespace

ControlCenter::ControlCenter() : ProgramBase(kApplicationTitle, kLanguagePrefix, {}), Form1(*this), Form3(*this) {
  queryOs = [] {
    uint8_t nt = 0;
    return sys::AnsiToUtf8(getos(&nt));
  };
  queryLanguage = [] { return sys::AnsiToUtf8(get_lang_name()); };
  minimizeSwitch = [] {
    uint8_t introducers[32] = {};
    introducers['-' / 8] |= 1 << ('-' % 8);
    introducers['/' / 8] |= 1 << ('/' % 8);
    return FindCmdLineSwitch("minimize", introducers) != 0;
  };
  SetExecutablePath(sys::ModuleFileName());
}

ControlCenter::~ControlCenter() { DestroyForms(); }

void ControlCenter::SetExecutablePath(std::string path) {
  executable_ = std::move(path);
  SetFolder(sys::ExtractFilePath(executable_));
  languageFolder_ = Folder() + "Language\\";
  skinsFolder_ = Folder() + "Skins\\";
}

ControlCenter& Program() {
  if (!g_program) throw std::logic_error("no control center program is installed");
  return *g_program;
}

TForm1& MainWindow() {
  ControlCenter& p = Program();
  return p.mainForm ? *p.mainForm : p.Form1.Get();
}

ProgramScope::ProgramScope(ControlCenter& program) : previous_(g_program) { g_program = &program; }

ProgramScope::~ProgramScope() { g_program = previous_; }

}  // namespace controlcenter
