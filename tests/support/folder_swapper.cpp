// Another program of the system that keeps swapping folders by plain renames while a test acts on them:
//   folder_swapper.exe STOP A1 B1 [A2 B2 ...]
// Round after round, the pairs go in batches, each pair in the first batch that holds no other pair of
// its A: every A of a batch goes aside and its B takes its place, they stay so for a few milliseconds,
// then all go back for as long. An A that cannot go aside (held open without delete sharing, or removed) is passed
// over; once it is aside, a rename the system refuses for sharing is tried again until it goes. It makes
// the file STOP.started after its first round and ends once STOP exists, every folder back in its place.
// Its exit code is the number of swaps that went through; -1 when a rename fails otherwise.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Refused(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED; }

bool Rename(const std::wstring& from, const std::wstring& to) {
  while (!MoveFileExW(from.c_str(), to.c_str(), 0)) {
    if (!Refused(GetLastError())) return false;
    Sleep(1);
  }
  return true;
}

struct Pair {
  std::wstring a, b;
  size_t batch = 0;
};

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments || count < 4 || count % 2 != 0) return -1;
  std::wstring stop = arguments[1];
  std::vector<Pair> pairs;
  size_t batches = 0;
  for (int i = 2; i + 1 < count; i += 2) {
    Pair pair{arguments[i], arguments[i + 1]};
    for (const Pair& earlier : pairs)
      if (earlier.a == pair.a) pair.batch = earlier.batch + 1;
    batches = std::max(batches, pair.batch + 1);
    pairs.push_back(pair);
  }
  int swaps = 0;
  for (bool started = false;; started = true) {
    for (size_t batch = 0; batch < batches; ++batch) {
      std::vector<const Pair*> swapped;
      for (const Pair& pair : pairs) {
        if (pair.batch != batch) continue;
        if (!MoveFileExW(pair.a.c_str(), (pair.a + L".aside").c_str(), 0)) {
          DWORD error = GetLastError();
          if (Refused(error) || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) continue;
          return -1;
        }
        if (!Rename(pair.b, pair.a)) return -1;
        swapped.push_back(&pair);
      }
      Sleep(5);
      for (const Pair* pair : swapped)
        if (!Rename(pair->a, pair->b) || !Rename(pair->a + L".aside", pair->a)) return -1;
      swaps += static_cast<int>(swapped.size());
      Sleep(5);
    }
    if (!started)
      CloseHandle(CreateFileW((stop + L".started").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (GetFileAttributesW(stop.c_str()) != INVALID_FILE_ATTRIBUTES) return swaps;
  }
}
