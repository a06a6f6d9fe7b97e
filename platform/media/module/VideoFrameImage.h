#pragma once
// A decoded video frame as a picture, converted on the processor from the frame's own memory.
// QVideoFrame::toImage() converts through a GL context of its own whenever the windowing platform
// offers GL (it does under X11), and that context under a loaded X server stalls the decoding
// pipeline; frames of the media module never go through it. Any thread.
#include <QImage>

class QVideoFrame;

namespace platform::VideoFrameImage {

// The frame as a QImage::Format_RGB32 picture of its size, independent of the frame's memory (alpha
// is dropped). A null picture when the frame does not map into memory or its pixel format is none
// of: the four-byte RGB formats, YUV420P, YV12, YUV422P, NV12, NV21, UYVY, YUYV, AYUV, P010, P016,
// Y8, Y16 and JPEG. YUV is taken as limited range, BT.709 when the frame says so (or BT.2020), else
// BT.601.
QImage imageOf(const QVideoFrame& frame);

}  // namespace platform::VideoFrameImage
