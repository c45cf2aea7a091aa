// The disk page's options panel as the form designs it, for a window that does not make it itself.
#pragma once

#include "cleanmanager/disk_page.h"

namespace cleanmanager {

// Makes the options panel (hidden, at the bottom of the page) with its designed texts and checks.
DiskOptionControls BuildDiskOptions(ui::Component* owner, ui::Panel* filesPanel);

}  // namespace cleanmanager
