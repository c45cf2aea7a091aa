/*
 * Builds the box text by joining the caller's description and sys::ErrorText's message for the
 * code with ":\n", and shows it with only an OK button.
 */
#include "cleanmanager/report.h"

#include <string>

#include "sys/win32_error.h"
#include "ui/application.h"
#include "ui/dialogs.h"

namespace cleanmanager {

void ReportFailure(std::string_view what, DWORD error) {
  ui::CurrentDialogs().MessageDialog(std::string(what) + ":\n" + sys::ErrorText(error), ui::App().Title(),
                                     MB_OK | MB_ICONERROR);
}

}  // namespace cleanmanager
