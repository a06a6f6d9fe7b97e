#pragma once
// Whether this machine can play preview clips at all. The media player crashes the process when
// GStreamer or its playbin element is missing, so a clip player is made only when this says yes.
namespace ClipPlayback {

// GStreamer loads and has the elements the player needs (playbin, videoconvert). Probed once per
// process; main thread.
bool available();

}  // namespace ClipPlayback
