/*
 * Records which skin file is chosen and classifies it by its extension; apart from checking that
 * the file exists, nothing reads the file.
 */
#include "ui/skin.h"

#include "sys/files.h"
#include "sys/text.h"

namespace ui {

SkinKind SkinKindOf(std::string_view fileName) {
  return sys::SameText(sys::ExtractFileExt(fileName), ".ini") ? SkinKind::Uncompressed : SkinKind::Compressed;
}

bool SkinData::LoadFromFile(const std::string& fileName) {
  if (!sys::FileExists(fileName)) return false;
  fileName_ = fileName;
  kind_ = SkinKindOf(fileName);
  return true;
}

void SkinData::Clear() {
  fileName_.clear();
  kind_ = SkinKind::Compressed;
}

}  // namespace ui
