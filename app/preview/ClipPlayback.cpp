#include "app/preview/ClipPlayback.h"

#include <dlfcn.h>

#include <initializer_list>

namespace ClipPlayback {
namespace {

bool probe() {
    // Loaded the same way the media player's GStreamer backend loads it, and left loaded for it.
    void* library = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    using InitCheck = int (*)(int*, char***, void**);
    using FactoryFind = void* (*)(const char*);
    using ObjectUnref = void (*)(void*);
    const auto initCheck = reinterpret_cast<InitCheck>(dlsym(library, "gst_init_check"));
    const auto factoryFind = reinterpret_cast<FactoryFind>(dlsym(library, "gst_element_factory_find"));
    const auto objectUnref = reinterpret_cast<ObjectUnref>(dlsym(library, "gst_object_unref"));
    if (!initCheck || !factoryFind || !objectUnref) return false;
    if (!initCheck(nullptr, nullptr, nullptr)) return false;
    for (const char* element : {"playbin", "videoconvert"}) {
        void* factory = factoryFind(element);
        if (!factory) return false;
        objectUnref(factory);
    }
    return true;
}

}  // namespace

bool available() {
    static const bool canPlay = probe();
    return canPlay;
}

}  // namespace ClipPlayback
