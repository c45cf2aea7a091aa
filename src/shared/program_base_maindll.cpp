// The program's questions to main.dll, apart from program_base.cpp: a program that never asks them (the
// small tools) links no import of main.dll.
#include <cstdint>

#include "maindll/maindll.h"
#include "shared/program_base.h"
#include "sys/text.h"

namespace shared {

void ProgramBase::AskMainDll() {
  queryOs = [] {
    uint8_t nt = 0;
    std::string code = sys::AnsiToUtf8(getos(&nt));
    return SystemOs{std::move(code), nt != 0};
  };
  queryLanguage = [] { return sys::AnsiToUtf8(get_lang_name()); };
}

}  // namespace shared
