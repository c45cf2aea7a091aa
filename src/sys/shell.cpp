#include "sys/shell.h"

// clang-format off
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shellapi.h>
#include <shlwapi.h>
// clang-format on

#include <cstring>
#include <memory>

#include "sys/files.h"
#include "sys/text.h"

namespace sys {
namespace {

// Shortcut files larger than this are not shortcuts anyone made.
constexpr int64_t kMaxShortcutSize = 4 << 20;

// Little-endian fields of a byte block, each read only where Has says the bytes are there.
struct ByteBlock {
  std::string_view data;
  bool Has(size_t at, size_t count) const { return at <= data.size() && count <= data.size() - at; }
  uint32_t U16(size_t at) const {
    return static_cast<uint8_t>(data[at]) | static_cast<uint32_t>(static_cast<uint8_t>(data[at + 1])) << 8;
  }
  uint32_t U32(size_t at) const { return U16(at) | U16(at + 2) << 16; }
  // A NUL character (two zero bytes for wide text) within [at, end).
  bool TerminatedWithin(size_t at, size_t end, bool wide) const {
    size_t unit = wide ? 2 : 1;
    for (; at + unit <= end; at += unit)
      if (data[at] == 0 && (!wide || data[at + 1] == 0)) return true;
    return false;
  }
};

// Items of an ID list: each sized by its first word, ended by a zero word, all within [at, end).
bool SoundIdList(const ByteBlock& b, size_t at, size_t end) {
  for (;;) {
    if (at + 2 > end) return false;
    size_t size = b.U16(at);
    if (size == 0) return true;
    if (size < 2 || size > end - at) return false;
    at += size;
  }
}

// An offset into the block at `at` of `size` bytes, to a text or a sized structure inside it.
bool SoundText(const ByteBlock& b, size_t at, size_t size, size_t offset, bool wide) {
  return offset == 0 || (offset < size && b.TerminatedWithin(at + offset, at + size, wide));
}

bool SoundLinkInfo(const ByteBlock& b, size_t at, size_t size) {
  size_t headerSize = b.U32(at + 4);
  if (headerSize < 0x1C || headerSize > size) return false;
  size_t volume = b.U32(at + 0x0C), network = b.U32(at + 0x14);
  if (!SoundText(b, at, size, b.U32(at + 0x10), false) || !SoundText(b, at, size, b.U32(at + 0x18), false))
    return false;
  if (headerSize >= 0x24 &&
      (!SoundText(b, at, size, b.U32(at + 0x1C), true) || !SoundText(b, at, size, b.U32(at + 0x20), true)))
    return false;
  if (volume) {
    if (volume + 0x10 > size) return false;
    size_t volumeSize = b.U32(at + volume), label = b.U32(at + volume + 0x0C);
    if (volumeSize < 0x10 || volumeSize > size - volume) return false;
    if (!SoundText(b, at + volume, volumeSize, label, false)) return false;
    if (label == 0x14 && (volumeSize < 0x14 || !SoundText(b, at + volume, volumeSize, b.U32(at + volume + 0x10), true)))
      return false;
  }
  if (network) {
    if (network + 0x14 > size) return false;
    size_t networkSize = b.U32(at + network);
    if (networkSize < 0x14 || networkSize > size - network) return false;
    if (!SoundText(b, at + network, networkSize, b.U32(at + network + 0x08), false) ||
        !SoundText(b, at + network, networkSize, b.U32(at + network + 0x0C), false))
      return false;
  }
  return true;
}

bool SoundDataBlock(const ByteBlock& b, size_t at, size_t size) {
  switch (b.U32(at + 4)) {
    case EXP_SZ_LINK_SIG:
    case EXP_SZ_ICON_SIG:
    case EXP_DARWIN_ID_SIG:
      // An 8-bit and a wide text of MAX_PATH characters each.
      return size >= 8 + 3 * MAX_PATH && b.TerminatedWithin(at + 8, at + 8 + MAX_PATH, false) &&
             b.TerminatedWithin(at + 8 + MAX_PATH, at + 8 + 3 * MAX_PATH, true);
    case EXP_SPECIAL_FOLDER_SIG:
      return size >= 16;
    case NT_CONSOLE_PROPS_SIG:
      return size >= sizeof(NT_CONSOLE_PROPS);
    case 0xA000000C:  // the item list of newer systems
      return SoundIdList(b, at + 8, at + size);
    default:
      return true;
  }
}

// COM for one thread: initialised with the first use, uninitialised when the thread ends.
struct ComApartment {
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ~ComApartment() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
  // A thread already in the multi-threaded apartment can use the shell objects too.
  bool Usable() const { return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE; }
};

// What the shell layer keeps for one thread, on the heap: a fiber-local slot's callback deletes it
// when the thread ends, the link object before the apartment that made it.
struct ThreadShell {
  ComApartment apartment;
  std::unique_ptr<ShellLink> link;
};

void WINAPI EndThreadShell(void* state) { delete static_cast<ThreadShell*>(state); }

ThreadShell& CurrentThreadShell() {
  static const DWORD slot = FlsAlloc(EndThreadShell);
  // Without a slot (none left in the process) the thread's objects stay until the process ends.
  thread_local ThreadShell* unslotted = nullptr;
  if (slot == FLS_OUT_OF_INDEXES) {
    if (!unslotted) unslotted = new ThreadShell;
    return *unslotted;
  }
  auto* state = static_cast<ThreadShell*>(FlsGetValue(slot));
  if (!state) {
    state = new ThreadShell;
    FlsSetValue(slot, state);
  }
  return *state;
}

// Texts the link object hands out; long paths included.
constexpr size_t kTextCapacity = 32768;

UniqueIcon ShellIcon(std::string_view path, DWORD attributes, UINT flags, IconSize size) {
  // Without COM the shell gives no icon, which callers handle.
  (void)EnsureComInitialized();
  SHFILEINFOW info = {};
  flags |= SHGFI_ICON | (size == IconSize::kSmall ? SHGFI_SMALLICON : SHGFI_LARGEICON);
  if (!SHGetFileInfoW(Widen(path).c_str(), attributes, &info, sizeof info, flags)) return UniqueIcon();
  return UniqueIcon(info.hIcon);
}

}  // namespace

bool IsSoundShortcut(std::string_view bytes) {
  static const uint8_t kLinkClass[16] = {0x01, 0x14, 0x02, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
  ByteBlock b{bytes};
  if (!b.Has(0, 0x4C) || b.U32(0) != 0x4C || std::memcmp(bytes.data() + 4, kLinkClass, 16) != 0) return false;
  uint32_t flags = b.U32(0x14);
  size_t at = 0x4C;
  if (flags & 0x01) {  // the target's item list
    if (!b.Has(at, 2)) return false;
    size_t size = b.U16(at);
    at += 2;
    if (!b.Has(at, size) || !SoundIdList(b, at, at + size)) return false;
    at += size;
  }
  if (flags & 0x02) {  // link information
    if (!b.Has(at, 4)) return false;
    size_t size = b.U32(at);
    if (size < 0x1C || !b.Has(at, size) || !SoundLinkInfo(b, at, size)) return false;
    at += size;
  }
  // Name, relative path, working folder, arguments, icon location: counted texts.
  size_t unit = (flags & 0x80) ? 2 : 1;
  for (uint32_t text : {0x04u, 0x08u, 0x10u, 0x20u, 0x40u}) {
    if (!(flags & text)) continue;
    if (!b.Has(at, 2)) return false;
    size_t size = b.U16(at) * unit;
    if (!b.Has(at + 2, size)) return false;
    at += 2 + size;
  }
  // Extra blocks up to the terminal block; a file cut short there just ends them.
  while (b.Has(at, 4)) {
    size_t size = b.U32(at);
    if (size < 4) break;
    if (size < 8 || !b.Has(at, size) || !SoundDataBlock(b, at, size)) return false;
    at += size;
  }
  return true;
}

std::string SpecialFolderPath(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return {};
  return Narrow(buffer);
}

bool EnsureComInitialized() { return CurrentThreadShell().apartment.Usable(); }

ShellLink& ThreadShellLink() {
  ThreadShell& shell = CurrentThreadShell();
  if (!shell.link) shell.link = std::make_unique<ShellLink>();
  return *shell.link;
}

ShellLink::ShellLink() {
  if (!EnsureComInitialized()) return;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link_)))) {
    link_ = nullptr;
    return;
  }
  if (FAILED(link_->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file_)))) file_ = nullptr;
  if (FAILED(link_->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&stream_)))) stream_ = nullptr;
  buffer_.resize(kTextCapacity);
}

ShellLink::~ShellLink() {
  if (stream_) stream_->Release();
  if (file_) file_->Release();
  if (link_) link_->Release();
}

// The file is read once, checked, and handed to the link object from memory.
bool ShellLink::Load(std::string_view shortcutFile) {
  if (!IsValid() || FileSize(shortcutFile) > kMaxShortcutSize) return false;
  std::optional<std::string> bytes = ReadFileBytes(shortcutFile);
  if (!bytes || !IsSoundShortcut(*bytes)) return false;
  IStream* memory = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes->data()), static_cast<UINT>(bytes->size()));
  if (!memory) return false;
  HRESULT result = stream_->Load(memory);
  memory->Release();
  return SUCCEEDED(result);
}

std::optional<ShortcutTarget> ShellLink::ReadTarget(std::string_view shortcutFile) {
  if (!Load(shortcutFile)) return std::nullopt;
  ShortcutTarget target;
  WIN32_FIND_DATAW found;
  buffer_[0] = 0;
  // S_FALSE: the shortcut has no file-system path (a shell item such as a printer).
  if (link_->GetPath(buffer_.data(), static_cast<int>(buffer_.size()), &found, 0) != S_OK) return target;
  std::string stored = Narrow(buffer_.data());
  std::string listed;
  PIDLIST_ABSOLUTE items = nullptr;
  if (link_->GetIDList(&items) == S_OK && items) {
    buffer_[0] = 0;
    if (SHGetPathFromIDListEx(items, buffer_.data(), static_cast<DWORD>(buffer_.size()), GPFIDL_DEFAULT))
      listed = Narrow(buffer_.data());
    CoTaskMemFree(items);
  }
  auto lost = [](const std::string& text) { return text.find('?') != std::string::npos; };
  target.path = !listed.empty() && (!lost(listed) || stored.empty() || lost(stored)) ? listed : stored;
  if (!stored.empty() && !lost(stored) && !SameText(stored, target.path)) target.storedPath = stored;
  return target;
}

std::optional<ShortcutData> ShellLink::Read(std::string_view shortcutFile) {
  std::optional<ShortcutTarget> target = ReadTarget(shortcutFile);
  if (!target) return std::nullopt;
  ShortcutData data;
  data.target = std::move(target->path);
  int capacity = static_cast<int>(buffer_.size());
  auto text = [&](HRESULT result) { return result == S_OK ? Narrow(buffer_.data()) : std::string(); };
  buffer_[0] = 0;
  data.arguments = text(link_->GetArguments(buffer_.data(), capacity));
  buffer_[0] = 0;
  data.description = text(link_->GetDescription(buffer_.data(), capacity));
  buffer_[0] = 0;
  data.workingFolder = text(link_->GetWorkingDirectory(buffer_.data(), capacity));
  return data;
}

bool ShellLink::Write(std::string_view shortcutFile, const ShortcutData& data) {
  if (!IsValid()) return false;
  // The object may hold a shortcut read before: every field is set anew.
  return SUCCEEDED(link_->SetPath(Widen(data.target).c_str())) &&
         SUCCEEDED(link_->SetArguments(Widen(data.arguments).c_str())) &&
         SUCCEEDED(link_->SetDescription(Widen(data.description).c_str())) &&
         SUCCEEDED(link_->SetWorkingDirectory(Widen(data.workingFolder).c_str())) &&
         SUCCEEDED(link_->SetIconLocation(L"", 0)) && SUCCEEDED(link_->SetHotkey(0)) &&
         SUCCEEDED(link_->SetShowCmd(SW_SHOWNORMAL)) && SUCCEEDED(file_->Save(Widen(shortcutFile).c_str(), TRUE));
}

bool ShellLink::WriteBasedOn(std::string_view original, std::string_view shortcutFile, const ShortcutData& data,
                             bool keepTarget) {
  if (!Load(original)) return !keepTarget && Write(shortcutFile, data);
  // A setter rebuilds what it sets, so what stays is left unset.
  if (!keepTarget && (FAILED(link_->SetPath(Widen(data.target).c_str())) ||
                      FAILED(link_->SetWorkingDirectory(Widen(data.workingFolder).c_str()))))
    return false;
  buffer_[0] = 0;
  if (link_->GetArguments(buffer_.data(), static_cast<int>(buffer_.size())) != S_OK ||
      Narrow(buffer_.data()) != data.arguments) {
    if (FAILED(link_->SetArguments(Widen(data.arguments).c_str()))) return false;
  }
  return SUCCEEDED(file_->Save(Widen(shortcutFile).c_str(), TRUE));
}

UniqueIcon FileTypeIcon(std::string_view fileName, IconSize size) {
  return ShellIcon(fileName, FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES, size);
}

UniqueIcon FileIcon(std::string_view path, IconSize size) { return ShellIcon(path, 0, 0, size); }

}  // namespace sys
