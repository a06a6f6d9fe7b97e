#pragma once
// The General page's box "Desktop picture": which picture the effects draw on, the real desktop or
// the generic stand-in, as two cards. A card's click stores "genericDesktop" (also when it is
// already chosen). Main thread only.
#include "app/ui/IconGroupBox.h"

#include <QImage>

#include <optional>

class DesktopCard;
class SettingsModel;

class DesktopPictureBox : public ui::IconGroupBox {
    Q_OBJECT
public:
    explicit DesktopPictureBox(SettingsModel& model, QWidget* parent = nullptr);

    // Marks the card of the stored choice, writing nothing.
    void refresh();
    // The generic card's picture; plain gray without one.
    void setGenericPicture(std::optional<QImage> picture);

    DesktopCard* realCard() const { return realCard_; }
    DesktopCard* genericCard() const { return genericCard_; }

private:
    class PictureFill;

    SettingsModel& model_;
    DesktopCard* realCard_;
    DesktopCard* genericCard_;
    PictureFill* genericPicture_ = nullptr;
};
