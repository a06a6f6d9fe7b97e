#pragma once
// The backdrop's pictures, decoded once for as long as their files keep the same bytes. The host
// asks for its backdrop twice per start and again at every rebuild; each ask still reads the file
// (bounded, regular files only), but a file whose bytes have not changed since one of the last few
// decodes gives that decoded picture again instead of being decoded anew. Main thread only.
#include <QImage>

#include <cstddef>
#include <list>
#include <string>

namespace NorvaBackdrop {

class PictureCache {
public:
    // At most `capacity` pictures, together at most `byteBudget` bytes of pixels; a picture larger
    // than the budget is decoded every time.
    explicit PictureCache(std::size_t capacity = 4, std::size_t byteBudget = 192u * 1024u * 1024u);

    // The first picture of the file, as platform::Images::decode gives it; a null image when the
    // file cannot be read or decoded.
    QImage decode(const std::string& path);

    // How many times a picture was decoded rather than taken from the cache.
    std::size_t decodes() const { return decodes_; }

    // The one the backdrop uses.
    static PictureCache& shared();

private:
    struct Entry {
        std::string bytes;
        QImage image;
    };

    void keep(std::string bytes, const QImage& image);

    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t decodes_ = 0;
    std::list<Entry> entries_;  // most recently used first
};

}  // namespace NorvaBackdrop
