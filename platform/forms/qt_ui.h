// The real UI service on Qt widgets.
#pragma once

#include "platform/forms/ui_service.h"

namespace forms {

// The service Ui() falls back on when no script is installed: each call shows a Qt dialog over the
// active window and turns its answer into the mr values.
class QtUi : public UiService {
  public:
    int MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override;
    int ShowModal(Form& form) override;
    std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> FolderDialog(const std::string& title,
                                            const std::string& initialFolder) override;
    using UiService::PrintDialog;
    // Accepting with a PDF file hands that file to the print layer only after the write guard
    // passes it; otherwise the printer chosen becomes the next job's printer.
    bool PrintDialog(const std::string& proposedPdfFile) override;
    void ShowHelp(const std::string& topic) override;
    void SetHourglass(bool on) override;
};

}  // namespace forms
