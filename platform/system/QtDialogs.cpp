#include "platform/system/QtDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

QMessageBox::Icon iconFor(AlertRequest::Style style) {
    switch (style) {
    case AlertRequest::Style::Warning: return QMessageBox::Warning;
    case AlertRequest::Style::Critical: return QMessageBox::Critical;
    case AlertRequest::Style::Informational: break;
    }
    return QMessageBox::Information;
}

void bringToFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Puts the widget in the text column of the box's grid, in the buttons' row, and moves the
// buttons one row down.
void placeAboveButtons(QMessageBox& box, QWidget* widget) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0) {
        box.layout()->addWidget(widget);
        return;
    }
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(buttons);
    grid->addWidget(widget, row, 1, 1, std::max(1, grid->columnCount() - 1));
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}

}  // namespace

AlertResponse QtDialogs::runAlert(const AlertRequest& request) {
    QMessageBox box;
    box.setIcon(iconFor(request.style));
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(qt(request.messageText));
    box.setInformativeText(qt(request.informativeText));

    std::vector<std::string> titles = request.buttons;
    if (titles.empty()) titles.push_back("OK");
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Accept for the first, reject for the last, so Return and Escape work as expected.
        auto role = i == 0 ? (request.firstButtonDestructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole)
                           : QMessageBox::RejectRole;
        buttons.push_back(box.addButton(qt(titles[i]), role));
    }
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());

    QCheckBox* suppression = nullptr;
    if (request.showsSuppressionButton) {
        suppression = new QCheckBox(qt(request.suppressionTitle), &box);
        box.setCheckBox(suppression);
    }

    std::vector<QCheckBox*> checkboxes;
    if (!request.checkboxes.empty()) {
        auto* stack = new QWidget(&box);
        auto* column = new QVBoxLayout(stack);
        column->setContentsMargins(0, 0, 0, 0);
        for (const auto& each : request.checkboxes) {
            auto* checkbox = new QCheckBox(qt(each.title), stack);
            checkbox->setChecked(each.on);
            column->addWidget(checkbox);
            checkboxes.push_back(checkbox);
        }
        placeAboveButtons(box, stack);
    }

    bringToFront(box);
    box.exec();

    AlertResponse response;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) response.buttonIndex = i;
    }
    if (!box.clickedButton()) response.buttonIndex = buttons.size() - 1;
    response.suppressed = suppression && suppression->isChecked();
    for (auto* checkbox : checkboxes) response.checkboxes.push_back(checkbox->isChecked());
    return response;
}

std::optional<std::vector<std::string>> QtDialogs::runOpenPanel(const OpenPanelRequest& request) {
    // A file dialog has no message line: the message stands in the title bar when there is no title.
    QFileDialog panel(nullptr, qt(request.title.empty() ? request.message : request.title), qt(request.directory));
    panel.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.prompt.empty()) panel.setLabelText(QFileDialog::Accept, qt(request.prompt));
    if (request.canChooseDirectories && !request.canChooseFiles) {
        panel.setFileMode(QFileDialog::Directory);
        panel.setOption(QFileDialog::ShowDirsOnly);
    } else {
        panel.setFileMode(request.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.allowedExtensions.empty()) {
        QStringList patterns;
        for (const auto& extension : request.allowedExtensions) patterns << "*." + qt(extension);
        panel.setNameFilter(patterns.join(' '));
    }
    bringToFront(panel);
    if (panel.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> paths;
    for (const QString& file : panel.selectedFiles()) paths.push_back(file.toStdString());
    if (paths.empty()) return std::nullopt;
    return paths;
}

}  // namespace platform
