// Pictures a hostile sender could hand the user as a logo: the import reads only the chosen file,
// stays short on the main thread, and refuses what it cannot read whole.
#include "app/settings/LogoImport.h"

#include "shared/SharedFolder.h"
#include "tests/app_settings/LogoImportFixture.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <string>

namespace {

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes.toStdString();
}

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A photo-like picture (so that JPEG spends its bytes evenly over the whole picture).
QImage gradient(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return image;
}

// Moves the process into a folder for its life.
struct WorkingFolder {
    explicit WorkingFolder(const std::string& folder) { EXPECT_TRUE(QDir::setCurrent(QString::fromStdString(folder))); }
    ~WorkingFolder() { QDir::setCurrent(before); }
    const QString before = QDir::currentPath();
};

using LogoImportHostileTest = LogoImportFixture;

}  // namespace

TEST_F(LogoImportHostileTest, PaletteAndGreyPicturesOfManyMegapixelsImport) {
    QImage palette(6000, 6000, QImage::Format_Indexed8);
    palette.setColorCount(2);
    palette.setColor(0, qRgb(255, 0, 0));
    palette.setColor(1, qRgb(0, 0, 255));
    palette.fill(1);
    QImage grey(6000, 6000, QImage::Format_Grayscale8);
    grey.fill(200);
    struct Case {
        const char* name;
        QImage picture;
        QColor colour;
    };
    const Case cases[] = {{"palette.png", palette, QColor(0, 0, 255)}, {"grey.png", grey, QColor(200, 200, 200)}};
    for (const Case& c : cases) {
        const platform::Status imported = importLogo(file(c.name, encoded(c.picture, "PNG")));
        ASSERT_TRUE(imported) << c.name << ": " << imported.error();
        EXPECT_EQ(written().size(), QSize(1024, 1024)) << c.name;
        EXPECT_EQ(written().pixelColor(512, 512), c.colour) << c.name;
    }
}

TEST_F(LogoImportHostileTest, AnSvgNeverDrawsAnotherFileIn) {
    // A red picture beside the SVG and in the working folder, where Qt would look for a bare name.
    const std::string red = encoded(filled({20, 20}, Qt::red), "PNG");
    testsupport::writeFile(scratch.root() + "/red.png", red);
    const WorkingFolder inScratch(scratch.root());
    const std::string redPath = scratch.root() + "/red.png";
    const char* links[] = {"xlink:href", "href"};
    const std::string targets[] = {redPath, "red.png", "./red.png", "file://" + redPath, "file:red.png"};
    for (const char* link : links) {
        for (const std::string& target : targets) {
            const std::string name = std::string(link) + "=" + target;
            const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                                    R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">)"
                                    "<image " + std::string(link) + "=\"" + target +
                                    R"(" width="20" height="20"/></svg>)";
            const platform::Status imported = importLogo(file("logo.svg", svg));
            EXPECT_FALSE(imported) << name;
            EXPECT_FALSE(wasWritten()) << name << ": wrote " << written().pixelColor(40, 40).name().toStdString();
            platform::Files::removeAll(SharedFolder::customLogo());
        }
    }

    // The same document with the picture embedded imports, and draws it.
    const QByteArray embedded = QByteArray::fromStdString(red).toBase64();
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )"
                            R"(xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="20">)"
                            R"(<image xlink:href="data:image/png;base64,)" + embedded.toStdString() +
                            R"(" width="20" height="20"/></svg>)";
    const platform::Status imported = importLogo(file("embedded.svg", svg));
    ASSERT_TRUE(imported) << imported.error();
    EXPECT_EQ(written().pixelColor(40, 40), QColor(Qt::red));
}

TEST_F(LogoImportHostileTest, AnSvgTooCostlyToDrawIsRefused) {
    // Shapes that would take minutes to draw when large; small ones show the refusal quickly.
    const auto document = [](int count, const std::string& shape) {
        std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">)";
        for (int i = 0; i < count; ++i) svg += shape;
        return svg + "</svg>";
    };
    struct Case {
        const char* name;
        std::string svg;
    };
    const Case cases[] = {
        {"more elements than any logo", document(12'000, R"(<rect width="1" height="1" fill-opacity="0.3"/>)")},
        {"translucent layers stacked over the whole picture",
         document(200, R"(<rect width="1000" height="1000" fill="#3366cc" fill-opacity="0.3"/>)")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(importLogo(file("complex.svg", c.svg))) << c.name;
        EXPECT_FALSE(wasWritten()) << c.name;
    }
}

TEST_F(LogoImportHostileTest, ATruncatedJpegIsRefused) {
    const std::string whole = encoded(gradient({640, 480}), "JPG");
    const QUrl cut = file("cut.jpg", whole.substr(0, whole.size() / 2));
    const platform::Status imported = importLogo(cut);
    EXPECT_FALSE(imported);
    EXPECT_FALSE(wasWritten());

    ASSERT_TRUE(importLogo(file("whole.jpg", whole)));
    EXPECT_FALSE(written().isNull());
}
