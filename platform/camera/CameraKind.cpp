#include "platform/camera/CameraKind.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const QByteArray& bytes) { return bytes.trimmed().toStdString(); }

}  // namespace

CameraKind cameraKind(const std::string& description, const std::string& removable) {
    if (removable == "fixed") return CameraKind::builtIn;
    if (removable == "removable") return CameraKind::external;
    const std::string words = lowered(description);
    static constexpr std::array builtInWords = {"integrated", "built-in", "internal", "facetime"};
    for (const char* word : builtInWords) {
        if (words.find(word) != std::string::npos) return CameraKind::builtIn;
    }
    if (words.find("usb") != std::string::npos) return CameraKind::external;
    return CameraKind::other;
}

std::string removableAttribute(const std::string& deviceNode) {
    const QString node = QFileInfo(QString::fromStdString(deviceNode)).fileName();
    if (node.isEmpty()) return {};
    // The video device's "device" link names its interface; the attribute sits on the USB device
    // one or two levels up.
    QString dir = QFileInfo(QStringLiteral("/sys/class/video4linux/%1/device").arg(node)).canonicalFilePath();
    for (int level = 0; level < 4 && !dir.isEmpty() && dir != QStringLiteral("/"); ++level) {
        QFile file(dir + QStringLiteral("/removable"));
        if (file.open(QIODevice::ReadOnly)) return trimmed(file.read(64));
        dir = QFileInfo(dir).path();
    }
    return {};
}

}  // namespace platform
