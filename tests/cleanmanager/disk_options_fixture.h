// The disk page's options panel as the main window makes it, for tests of the page on a window of its own.
#pragma once

#include "cleanmanager/disk_page.h"

namespace cleanmanager {

// Makes the options panel (hidden, at the bottom of the page) with its designed texts and checks.
DiskOptionControls BuildDiskOptions(ui::Component* owner, ui::Panel* filesPanel);

}  // namespace cleanmanager
