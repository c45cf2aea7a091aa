#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr, L"Tweak Manager", L"Tweak Manager", MB_OK);
  return 0;
}
