// The suite's support library main.dll, imported at load time. Texts are zero-terminated
// 8-bit strings in the ANSI code page; a returned text stays valid until the next call.
#pragma once

#include <cstdint>

#ifdef ZARNIK_MAINDLL_BUILD
#define ZARNIK_MAINDLL_API extern "C" __declspec(dllexport)
#else
#define ZARNIK_MAINDLL_API extern "C" __declspec(dllimport)
#endif

ZARNIK_MAINDLL_API int __stdcall mutex();
// The LanguageName stored in ralvinto.ini ([main] language) beside the library; "english" when absent.
ZARNIK_MAINDLL_API const char* __stdcall get_lang_name();
// The OsCode ("95" ... "2003"); sets *isNt for the NT family.
ZARNIK_MAINDLL_API const char* __stdcall getos(uint8_t* isNt);
ZARNIK_MAINDLL_API int __stdcall ShowAboutForm(const char* programPath);
// Starts the command and returns when it has ended; returns at once (-1) when it cannot start.
ZARNIK_MAINDLL_API int __stdcall WinExecAndWait(const char* commandLine, int showMode);
// Whether a switch introduced by one of the characters of the 32-byte set stands on the command line.
ZARNIK_MAINDLL_API uint8_t __stdcall FindCmdLineSwitch(const char* name, const uint8_t* introducers);
