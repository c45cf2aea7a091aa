#include "cleanmanager/wizard_steps.h"

#include <functional>

#include "cleanmanager/disk_page.h"
#include "cleanmanager/folders_page.h"
#include "cleanmanager/mainform.h"
#include "cleanmanager/program.h"
#include "cleanmanager/registry_page.h"
#include "ui/application.h"

namespace cleanmanager {
namespace {

// Handles the window's messages while a page's worker runs; false when the program quits meanwhile.
bool PumpWhile(const std::function<bool()>& running, const std::function<void()>& eachTurn = {}) {
  ui::Application& app = ui::App();
  while (running()) {
    if (app.Terminated()) return false;
    if (eachTurn) eachTurn();
    app.HandleMessage();
  }
  return true;
}

class PageWizardSteps : public WizardSteps {
 public:
  explicit PageWizardSteps(TForm1& form) : form_(form) {}

  void ClearRegistryResults() override {
    if (Pages().RegistryPage) Pages().RegistryPage->ClearResults();
  }
  void ClearJunkResults() override {
    if (Pages().DiskPage) Pages().DiskPage->ClearResults();
  }

  // The registry search runs on the window's thread and pumps its messages itself.
  void SearchRegistry() override {
    if (Pages().RegistryPage) Pages().RegistryPage->Button1Click();
  }

  void SearchDrives() override {
    TDiskPage* page = Pages().DiskPage.get();
    if (!page || page->Searching()) return;
    page->Button5Click();
    // The wizard's stop only clears the flag: the walk is told here.
    bool ended = PumpWhile([page] { return page->Searching(); },
                           [page] {
                             if (Flags().driveScanStopped) page->StopSearch();
                           });
    if (!ended) page->StopForQuit();
  }

  int64_t MeasureTempFolders() override {
    TFoldersPage* page = Pages().FoldersPage.get();
    if (!page) return 0;
    page->BuildTempFolderList();
    if (!PumpWhile([page] { return page->Busy(); })) page->Wait();
    return Flags().tempFoldersTotal;
  }

  void FixRegistry() override {
    if (Pages().RegistryPage) Pages().RegistryPage->Button3Click();
  }

  void RemoveJunkFiles() override {
    TDiskPage* page = Pages().DiskPage.get();
    if (!page) return;
    page->Button7Click();
    if (!PumpWhile([page] { return page->Removing(); })) page->WaitForRemoval();
  }

  void ClearTempFolders() override {
    TFoldersPage* page = Pages().FoldersPage.get();
    if (!page) return;
    page->Button9Click();
    if (!PumpWhile([page] { return page->Busy(); })) page->Wait();
  }

 private:
  // The pages, built when the wizard first runs one of them.
  TForm1& Pages() {
    form_.BuildPages();
    return form_;
  }

  TForm1& form_;
};

}  // namespace

std::unique_ptr<WizardSteps> MakePageWizardSteps(TForm1& form) { return std::make_unique<PageWizardSteps>(form); }

}  // namespace cleanmanager
