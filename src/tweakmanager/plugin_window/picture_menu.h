// The pop-up menu of picture objects: "Change", "View", "Clear", "Restore".
#pragma once

#include <string>

#include "ui/image.h"

namespace tweakmanager {

class Tmainform;

// The picture file of the object whose menu is open, and its backup in the undo folder.
struct PictureFiles {
  std::string file;
  std::string backup;
};

// Change: a chosen bitmap replaces the file once the file is backed up. Clear: the file is deleted once
// it is backed up. Restore: the backup is copied back. View: the picture in the viewer.
void Change1Click();
void View2Click();
void Clear1Click();
void Restore1Click();
// The same for one picture object of the plug-in window.
void ChangePicture(ui::Image& picture);
void ViewPicture(ui::Image& picture);
void ClearPicture(ui::Image& picture);
void RestorePicture(ui::Image& picture);

void WirePictureMenu(Tmainform& form);

}  // namespace tweakmanager
