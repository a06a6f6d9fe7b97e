#pragma once
// A box of an effect page: an optional title (headline, 2 pixels above the box; with a symbol when
// one is given) over a rounded panel whose content is inset 8 pixels with no spacing between its
// parts.
#include <QWidget>

#include <optional>
#include <string>

class QVBoxLayout;

class OptionGroupBox : public QWidget {
    Q_OBJECT
public:
    struct Title {
        QString text;
        std::string symbol;  // empty: the text alone
    };

    explicit OptionGroupBox(std::optional<Title> title, QWidget* parent = nullptr);

    // The title's text; empty for a box without a title.
    QString titleText() const { return titleText_; }
    // The title's symbol; empty when the title is plain text or there is no title.
    const std::string& titleSymbol() const { return titleSymbol_; }
    QVBoxLayout* contentLayout() const { return content_; }

private:
    QString titleText_;
    std::string titleSymbol_;
    QVBoxLayout* content_;
};
