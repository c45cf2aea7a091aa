// Skin data: which skin file the windows are to wear. The skin pack that draws skins is not part of this
// platform, so the windows keep the standard look; what stays is the choice itself, the file and its
// kind, as the programs store and show it.
#pragma once

#include <string>
#include <string_view>

#include "ui/component.h"

namespace ui {

// A skin file's kind, told by its extension: ".ini" is an uncompressed skin, anything else compressed.
enum class SkinKind { Compressed, Uncompressed };
SkinKind SkinKindOf(std::string_view fileName);

class SkinData : public Component {
 public:
  explicit SkinData(Component* owner, std::string name = {}) : Component(owner, std::move(name)) {}

  // Takes the skin file, read by the loader of its kind; false (and nothing changed) when it is not a file.
  bool LoadFromFile(const std::string& fileName);
  // Back to the plain look.
  void Clear();
  bool Active() const { return !fileName_.empty(); }
  // The loaded file (empty in the plain look) and its kind.
  const std::string& FileName() const { return fileName_; }
  SkinKind Kind() const { return kind_; }

 private:
  std::string fileName_;
  SkinKind kind_ = SkinKind::Compressed;
};

}  // namespace ui
