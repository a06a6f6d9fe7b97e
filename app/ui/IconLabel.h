#pragma once
// A symbol beside a text, both in one colour role unless the symbol is given its own: status lines
// and titles. The text wraps onto as many lines as the width requires. The symbol is a square a
// little taller than the label's font, at the top of the first line, and follows every change of
// that font (setTextStyle(), setFont() or a parent's font). It is drawn when it is painted, from
// the symbols' shared pictures: a label that is restyled while it is built, or never shown, draws
// nothing in between.
#include "app/ui/Palette.h"
#include "app/ui/Typography.h"

#include <QWidget>

#include <string>

class QLabel;

namespace ui {

class IconLabel : public QWidget {
    Q_OBJECT
public:
    IconLabel(std::string symbol, const QString& text, QWidget* parent = nullptr);

    void setSymbol(std::string symbol);
    void setText(const QString& text);
    void setTextStyle(TextStyle style);
    // The colour of both; then setSymbolColor() may colour the symbol alone.
    void setColor(ColorRole role);
    void setSymbolColor(ColorRole role);

    const std::string& symbol() const { return symbol_; }
    QString text() const;
    ColorRole colorRole() const { return role_; }  // the text's
    ColorRole symbolColorRole() const { return symbolRole_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    class SymbolView;

    void applyColor();
    void redrawSymbol();

    std::string symbol_;
    ColorRole role_ = ColorRole::primary;
    ColorRole symbolRole_ = ColorRole::primary;
    SymbolView* symbolView_;
    QLabel* textLabel_;
};

}  // namespace ui
