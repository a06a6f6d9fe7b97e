#pragma once
// A HEIF picture (HEIC, and AVIF where an AV1 decoder is present) read by libheif in the picture
// module (PictureModule.h), loaded only for bytes that carry a HEIF file's "ftyp" box: its primary
// image, with the file's rotation, mirroring and cropping applied. Without the module or with one
// built without libheif, no bytes are recognised and no extension is offered.
#include <QImage>
#include <QSize>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::Images {

class HeifFile;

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
    std::unique_ptr<HeifFile> file_;
};

}  // namespace platform::Images
