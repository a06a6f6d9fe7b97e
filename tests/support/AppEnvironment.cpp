#include "tests/support/AppEnvironment.h"

#include "platform/core/Env.h"

namespace testsupport {

QProcessEnvironment environmentSeenHere() {
    QProcessEnvironment environment;
    for (const std::string& entry : platform::Env::forChildren()) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos) continue;
        environment.insert(QString::fromLocal8Bit(entry.substr(0, equals).c_str()),
                           QString::fromLocal8Bit(entry.substr(equals + 1).c_str()));
    }
    return environment;
}

QProcessEnvironment appEnvironment(const AppPlaces& places) {
    QProcessEnvironment environment = environmentSeenHere();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "BROWSER", "WAYLAND_DISPLAY", "LUMORA_TEST_HOME", "LUMORA_MAIN_BUNDLE",
                             "LUMORA_SHOT_SCROLL", "NORVA_GENERIC_DESKTOP"})
        environment.remove(QString::fromLatin1(name));
    const auto set = [&environment](const char* name, const std::string& value) {
        environment.insert(QString::fromLatin1(name), QString::fromStdString(value));
    };
    set("HOME", places.home);
    set("NORVA_SYSTEM_ROOT", places.systemRoot);
    set("XDG_RUNTIME_DIR", places.runtimeDir);
    set("XDG_CONFIG_HOME", places.configHome);
    set("XDG_DATA_HOME", places.dataHome);
    if (places.display.empty()) {
        environment.remove(QStringLiteral("DISPLAY"));
        set("QT_QPA_PLATFORM", "offscreen");
    } else {
        set("DISPLAY", places.display);
        set("QT_QPA_PLATFORM", "xcb");
    }
    if (!places.busAddress.empty()) set("DBUS_SESSION_BUS_ADDRESS", places.busAddress);
    return environment;
}

}  // namespace testsupport
