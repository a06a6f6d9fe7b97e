#pragma once
// A HEIF picture (HEIC, and AVIF where an AV1 decoder is present) read by libheif: its primary
// image, with the file's rotation, mirroring and cropping applied. Built without libheif, no
// bytes are recognised and no extension is offered.
#include <QImage>
#include <QSize>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Images {

class HeifPicture {
public:
    // Whether the bytes begin as a HEIF file that libheif can read.
    static bool recognises(std::string_view bytes);
    // The file-name extensions of the HEIF kinds this build decodes ("heic", "heif", "avif").
    static std::vector<std::string> extensions();

    explicit HeifPicture(std::string_view bytes);  // the bytes must outlive the picture
    ~HeifPicture();
    HeifPicture(const HeifPicture&) = delete;
    HeifPicture& operator=(const HeifPicture&) = delete;

    // The primary image's size as shown, invalid when the file's structure cannot be read.
    QSize size() const;
    // The primary image whole, 8-bit RGBA, tagged with the file's ICC colour space when it has one;
    // null when its coded data is damaged.
    QImage decode() const;

private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace platform::Images
