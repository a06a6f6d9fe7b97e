#pragma once
// An effect's preview picture, decoded the first time something asks for it. Made from a file, it
// checks at once only what the file's header tells (platform::Images: a regular file of at most
// kMaxBytes whose stored size is sane); the pixels are decoded on the first image() and then
// shared by every PreviewPicture of the same file content in the process (same path, byte size and
// modification time), so scanning the effects again decodes nothing again, and a changed file is
// decoded anew. Copies are cheap and share the decode. Safe to use from any thread.
#include <QImage>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class PreviewPicture {
public:
    // Preview pictures larger than this are not read.
    static constexpr std::size_t kMaxBytes = 32u * 1024u * 1024u;

    // No picture.
    PreviewPicture() = default;

    // The picture in the file at `path`; no picture when the file is missing, not a regular file,
    // larger than kMaxBytes, or its header is not that of a picture of sane size.
    static PreviewPicture fromFile(const std::string& path);

    // A picture already in memory; no picture when it is null.
    static PreviewPicture fromImage(QImage image);

    bool has_value() const { return source_ != nullptr; }
    explicit operator bool() const { return has_value(); }

    // The picture, decoded on the first call for its file content. Nothing when there is no
    // picture, or when the file no longer decodes as a sane picture (it passed the header check
    // but its content is broken, or it changed since).
    std::optional<QImage> image() const;
    // The picture just large enough to cover `cover` pixels, aspect kept (never scaled up), for a
    // thumbnail: a file not yet decoded whole is decoded at that size (a JPEG inside its decoder)
    // and nothing is kept. Nothing as for image(). Meant for a worker thread.
    std::optional<QImage> imageToCover(QSize cover) const;

    // Equal when both are absent, both come from the same file content (path, byte size and
    // modification time), or both were made from equal images.
    bool operator==(const PreviewPicture& other) const;

    struct Source;

private:
    explicit PreviewPicture(std::shared_ptr<Source> source) : source_(std::move(source)) {}

    std::shared_ptr<Source> source_;
};
