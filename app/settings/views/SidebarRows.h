#pragma once
// The rows of the settings window's sidebar. EffectRow: a 64 x 40 thumbnail (rounded, outlined)
// beside the name and either the subtitle or "In use"; while the pointer is over the row a play
// button lies on the thumbnail and runs the row's preview. On the selected row the texts, "In use"
// too, take the selected row's text colour. GeneralRow: the gear symbol and "General". Main thread
// only.
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace ui {
class IconLabel;
}

class EffectRow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kThumbSize{64, 40};

    // Takes `thumb`.
    EffectRow(const QString& name, const QString& subtitle, QWidget* thumb, bool active,
              std::function<void()> onPreview, QWidget* parent = nullptr);

    void setActive(bool active);
    bool isActive() const { return active_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QString name() const;
    QString subtitle() const;
    bool isHovering() const { return hovering_; }
    QToolButton* playButton() const { return play_; }
    QWidget* thumb() const { return thumb_; }
    ui::IconLabel* inUseLabel() const { return inUse_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovering(bool hovering);
    void colourTexts();

    bool active_ = false;
    bool selected_ = false;
    bool hovering_ = false;
    QWidget* thumb_;
    QLabel* name_;
    QLabel* subtitle_;
    ui::IconLabel* inUse_;
    QToolButton* play_;
};

class GeneralRow : public QWidget {
    Q_OBJECT
public:
    explicit GeneralRow(QWidget* parent = nullptr);
};
