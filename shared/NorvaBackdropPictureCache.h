#pragma once
// The backdrop's pictures decoded during one start of the saver. The host asks for its backdrop
// twice per start and again at every rebuild; each ask still reads the file (bounded, regular files
// only), but a file whose bytes have not changed since one of the last few decodes at the same size
// gives that decoded picture again instead of being decoded anew. The host keeps one from a start
// to the next stop, so nothing outlives the run. Main thread only.
#include "platform/gui/Images.h"

#include <QSize>

#include <cstddef>
#include <list>
#include <string>

namespace NorvaBackdrop {

// The first picture of the file decoded to cover `cover` pixels (platform::Images::decodeToCover);
// a null image when the file cannot be read or decoded. Nothing is kept.
platform::Images::Decoded decodeFile(const std::string& path, QSize cover);

class PictureCache {
public:
    // At most `capacity` pictures, together at most `byteBudget` bytes of pixels and file bytes; a
    // picture larger than the budget is decoded every time.
    explicit PictureCache(std::size_t capacity = 4, std::size_t byteBudget = 192u * 1024u * 1024u);

    // decodeFile(path, cover), from the cache when the file's bytes and the size match.
    platform::Images::Decoded decode(const std::string& path, QSize cover);

    // How many times a picture was decoded rather than taken from the cache.
    std::size_t decodes() const { return decodes_; }

private:
    struct Entry {
        std::string bytes;
        QSize cover;
        platform::Images::Decoded picture;
    };

    void keep(Entry entry);

    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t decodes_ = 0;
    std::list<Entry> entries_;  // most recently used first
};

}  // namespace NorvaBackdrop
