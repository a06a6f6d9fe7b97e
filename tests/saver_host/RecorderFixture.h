#pragma once
// The host-effect fixtures these tests load: where they are built, installing one in the user's
// effect folder, and the functions the Recorder fixture exports once its code is loaded.
#include "platform/core/Paths.h"
#include "platform/gui/Screens.h"
#include "platform/saver/Bundle.h"
#include "platform/saver/View.h"
#include "tests/support/ScratchEnvironment.h"

#include <QGuiApplication>
#include <QString>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace saverhost {

inline std::string hostFixture(const std::string& name) {
    return testsupport::buildDir() + "/tests/fixtures/host_effects/" + name;
}

// The display id of the primary screen, where the hosts of these tests live: 1 under offscreen,
// the RandR output id under X11.
inline std::uint32_t primaryDisplayID() { return platform::Screens::displayID(QGuiApplication::primaryScreen()); }

// "<folder>/<primary display id>.jpg": the test card of the hosts' display.
inline std::string primaryTestCard(const std::string& folder) {
    return folder + "/" + std::to_string(primaryDisplayID()) + ".jpg";
}

inline void installInUserFolder(const std::string& bundlePath) {
    namespace fs = std::filesystem;
    const fs::path folder = platform::Paths::inHome("Library/Application Support/NorvaSavers/Effects");
    fs::create_directories(folder);
    fs::create_directory_symlink(bundlePath, folder / fs::path(bundlePath).filename());
}

// A function that the Recorder fixture exports, or null while its code is not loaded.
template <typename Function>
Function recorderFunction(const char* name) {
    auto bundle = platform::Bundle::at(hostFixture("Recorder.effect"));
    void* handle = bundle ? bundle->nativeHandle() : nullptr;
    return handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

inline std::string recorderMessages() {
    auto messages = recorderFunction<const char* (*)()>("host_recorder_messages");
    return messages ? messages() : "";
}

inline void clearRecorder() {
    if (auto clear = recorderFunction<void (*)()>("host_recorder_clear")) clear();
}

inline platform::View* namedSubview(const platform::View& host, const QString& name) {
    for (platform::View* view : host.subviews())
        if (view->objectName() == name) return view;
    return nullptr;
}

}  // namespace saverhost
