// The wizard's steps over the main window's pages: the registry search and fix, the drive search
// and junk removal, the temporary folders' measuring and clearing.
#pragma once

#include <memory>

#include "cleanmanager/wizard_page.h"

namespace cleanmanager {

class TForm1;

std::unique_ptr<WizardSteps> MakePageWizardSteps(TForm1& form);

}  // namespace cleanmanager
