#pragma once
// One step of a checklist: a status symbol, then a title, a detail under it and the step's own
// controls under that. The symbol is a green filled check mark when the step is done, a plain
// circle in the accent colour when it is optional and not taken (neutral), and the step's own
// symbol in the accent colour otherwise. The row updates in place when its state changes.
#include <QWidget>

#include <string>

class QLabel;
class QVBoxLayout;

namespace ui {

class StatusStepRow : public QWidget {
    Q_OBJECT
public:
    StatusStepRow(std::string symbol, const QString& title, QWidget* parent = nullptr);

    void setOk(bool ok);
    void setNeutral(bool neutral);
    void setTitle(const QString& title);
    void setDetail(const QString& detail);

    bool isOk() const { return ok_; }
    bool isNeutral() const { return neutral_; }
    QString title() const;
    QString detail() const;
    // The symbol shown now: "checkmark.circle.fill", "circle" or the step's own.
    std::string shownSymbol() const;

    // Where the step's controls go, under the detail.
    QVBoxLayout* extraLayout() const { return extra_; }

private:
    void redrawSymbol();

    std::string symbol_;
    bool ok_ = false;
    bool neutral_ = false;
    QLabel* symbolLabel_;
    QLabel* title_;
    QLabel* detail_;
    QVBoxLayout* extra_;
};

}  // namespace ui
