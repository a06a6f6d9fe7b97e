// The connection's shared-memory stills, apart from XConnection.cpp: they need QtGui, the
// connection does not.
#include "platform/capture/x11/XConnection.h"

#include "platform/capture/x11/ShmFrames.h"

namespace platform::x11 {

ShmFrames* XConnection::Lease::sharedMemoryFrames() const {
    if (!connection_.triedShmFrames_ && display()) {
        connection_.triedShmFrames_ = true;
        connection_.shmFrames_ = {ShmFrames::create(display()).release(), [](ShmFrames* frames) { delete frames; }};
    }
    ShmFrames* frames = connection_.shmFrames_.get();
    return frames && !frames->isUnusable() ? frames : nullptr;
}

}  // namespace platform::x11
