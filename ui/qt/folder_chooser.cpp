#include "ui/qt/folder_chooser.h"

#include <QFileDialog>

namespace tovix::ui {

std::optional<std::string> chooseFolder(const std::filesystem::path& startFolder, const std::string& message,
                                        const std::string& confirmLabel) {
  QFileDialog dialog(nullptr, QString::fromStdString(message), QString::fromStdString(startFolder.string()));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // The native dialogs ignore the filter that shows hidden folders.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot);
  dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(confirmLabel));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace tovix::ui
