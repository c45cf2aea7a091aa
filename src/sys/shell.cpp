#include "sys/shell.h"

// clang-format off
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shellapi.h>
// clang-format on

#include "sys/text.h"

namespace sys {
namespace {

// COM for one thread: initialised with the first use, uninitialised when the thread ends.
struct ComApartment {
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ~ComApartment() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
  // A thread already in the multi-threaded apartment can use the shell objects too.
  bool Usable() const { return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE; }
};

// Texts the link object hands out; long paths included.
constexpr size_t kTextCapacity = 32768;

UniqueIcon ShellIcon(std::string_view path, DWORD attributes, UINT flags, IconSize size) {
  EnsureComInitialized();
  SHFILEINFOW info = {};
  flags |= SHGFI_ICON | (size == IconSize::kSmall ? SHGFI_SMALLICON : SHGFI_LARGEICON);
  if (!SHGetFileInfoW(Widen(path).c_str(), attributes, &info, sizeof info, flags)) return UniqueIcon();
  return UniqueIcon(info.hIcon);
}

}  // namespace

std::string SpecialFolderPath(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return {};
  return Narrow(buffer);
}

bool EnsureComInitialized() {
  thread_local ComApartment apartment;
  return apartment.Usable();
}

ShellLink::ShellLink() {
  if (!EnsureComInitialized()) return;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link_)))) {
    link_ = nullptr;
    return;
  }
  if (FAILED(link_->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file_)))) file_ = nullptr;
  buffer_.resize(kTextCapacity);
}

ShellLink::~ShellLink() {
  if (file_) file_->Release();
  if (link_) link_->Release();
}

bool ShellLink::Load(std::string_view shortcutFile) {
  if (!IsValid()) return false;
  return SUCCEEDED(file_->Load(Widen(shortcutFile).c_str(), STGM_READ));
}

std::optional<std::string> ShellLink::ReadTarget(std::string_view shortcutFile) {
  if (!Load(shortcutFile)) return std::nullopt;
  WIN32_FIND_DATAW found;
  buffer_[0] = 0;
  // S_FALSE: the shortcut has no file-system path (a shell item such as a printer).
  if (link_->GetPath(buffer_.data(), static_cast<int>(buffer_.size()), &found, 0) != S_OK) return std::string();
  return Narrow(buffer_.data());
}

std::optional<ShortcutData> ShellLink::Read(std::string_view shortcutFile) {
  std::optional<std::string> target = ReadTarget(shortcutFile);
  if (!target) return std::nullopt;
  ShortcutData data;
  data.target = std::move(*target);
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

UniqueIcon FileTypeIcon(std::string_view fileName, IconSize size) {
  return ShellIcon(fileName, FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES, size);
}

UniqueIcon FileIcon(std::string_view path, IconSize size) { return ShellIcon(path, 0, 0, size); }

}  // namespace sys
