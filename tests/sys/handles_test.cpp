/*
 * Tests the Win32 error type and the RAII handle wrappers. Win32Error joins a message with the
 * system's text for a code, reads GetLastError when no code is given, and is a std::runtime_error.
 * UniqueHandle and FindHandle close their handle when destroyed or reset, pass it on when moved
 * and give it up on Release. The GDI wrappers delete their object, and SelectedObject restores the
 * device context's earlier selection.
 */
#include "sys/handles.h"

#include <gtest/gtest.h>

#include <string>

#include "sys/files.h"
#include "sys/text.h"
#include "sys/win32_error.h"

namespace {

TEST(Win32Error, KeepsTheCodeAndTheSystemsText) {
  sys::Win32Error error("Cannot open \"x.txt\"", ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(error.Code(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(std::string(error.what()), "Cannot open \"x.txt\": " + sys::ErrorText(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(sys::ErrorText(ERROR_FILE_NOT_FOUND).empty());
  EXPECT_NE(sys::ErrorText(ERROR_FILE_NOT_FOUND).back(), '\n');  // trimmed
  // A code with no system message falls back to "error " followed by the decimal code.
  EXPECT_EQ(sys::ErrorText(0x2345678), "error " + std::to_string(0x2345678));

  SetLastError(ERROR_ACCESS_DENIED);
  // With no code given, the constructor reads the thread's last error.
  EXPECT_EQ(sys::Win32Error("x").Code(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Caught as the standard error it is.
  try {
    throw sys::Win32Error("step", ERROR_INVALID_HANDLE);
  } catch (const std::runtime_error& caught) {
    EXPECT_TRUE(std::string(caught.what()).starts_with("step: "));
  }
}

TEST(Handles, KernelAndFindHandlesCloseWithTheirOwner) {
  std::string folder = sys::CreateTempFolder("zhandles_");
  std::wstring file = sys::Widen(folder + "exclusive.txt");
  auto openExclusive = [&] {
    return sys::UniqueHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr));
  };
  {
    sys::UniqueHandle first = openExclusive();
    ASSERT_TRUE(first);
    // A second exclusive open fails while any handle is live, so the open attempt itself shows
    // whether the file is still held.
    EXPECT_FALSE(openExclusive());  // held without sharing
    sys::UniqueHandle moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(openExclusive());
  }
  sys::UniqueHandle again = openExclusive();
  EXPECT_TRUE(again);  // closed at the end of the scope
  // Release hands out the raw handle without closing it, so the caller must close it.
  HANDLE raw = again.Release();
  EXPECT_FALSE(again);
  CloseHandle(raw);
  EXPECT_FALSE(sys::UniqueHandle(INVALID_HANDLE_VALUE));

  WIN32_FIND_DATAW data;
  sys::FindHandle find(FindFirstFileW(sys::Widen(folder + "*").c_str(), &data));
  ASSERT_TRUE(find);
  HANDLE search = find.Get();
  find.Reset();
  // After Reset the search handle is closed, so FindNextFileW on the old value fails.
  EXPECT_FALSE(FindNextFileW(search, &data));
  EXPECT_FALSE(sys::FindHandle(FindFirstFileW(sys::Widen(folder + "missing*").c_str(), &data)));
  EXPECT_TRUE(sys::RemoveFolderTree(folder));
}

TEST(Handles, GdiObjectsAndDeviceContexts) {
  HFONT raw = nullptr;
  {
    sys::GdiObject<HFONT> font(CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    ASSERT_TRUE(font);
    raw = font.Get();
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_FONT));

    sys::WindowDC screen;
    ASSERT_TRUE(screen);
    sys::MemoryDC memory(CreateCompatibleDC(screen.Get()));
    ASSERT_TRUE(memory);
    HGDIOBJ before = GetCurrentObject(memory.Get(), OBJ_FONT);
    {
      sys::SelectedObject selected(memory.Get(), font.Get());
      EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_FONT), raw);
    }
    EXPECT_EQ(GetCurrentObject(memory.Get(), OBJ_FONT), before);
  }
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(GetObjectType(raw), 0u);  // deleted with its owner
}

}  // namespace
