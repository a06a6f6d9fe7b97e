#pragma once
// The camera card's status line: a symbol in its own colour beside a caption text in the secondary
// style that wraps onto more lines when needed.
#include "app/ui/Palette.h"

#include <QWidget>

#include <string>

class QLabel;

class CameraStatusLine : public QWidget {
    Q_OBJECT

public:
    explicit CameraStatusLine(QWidget* parent = nullptr);

    void show(std::string symbol, ui::ColorRole symbolColor, const QString& text);
    const std::string& symbol() const { return symbol_; }
    ui::ColorRole symbolColor() const { return symbolColor_; }
    QString text() const;

private:
    std::string symbol_;
    ui::ColorRole symbolColor_ = ui::ColorRole::orange;
    QLabel* symbolLabel_;
    QLabel* textLabel_;
};
