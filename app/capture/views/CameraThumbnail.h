#pragma once
// The camera picture at 128 x 80: filling the frame (cropped, aspect kept) inside a rounded clip
// with a faint border, or a gray placeholder with a camera symbol when there is no picture.
#include <QImage>
#include <QWidget>

class CameraThumbnail : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 80;

    explicit CameraThumbnail(QWidget* parent = nullptr);
    // A null image shows the placeholder.
    void setPhoto(QImage photo);
    bool hasPhoto() const { return !photo_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage photo_;
};
