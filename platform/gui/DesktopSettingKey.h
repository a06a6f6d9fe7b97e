#pragma once
// One key of the desktop's own settings in GSettings ("org.gnome.desktop.interface" "color-scheme",
// ...), and its changes. A desktop has the key when its schema is installed with that key and the
// key holds the type asked for; otherwise there is nothing to read. The schema is looked up before
// it is opened: g_settings_new ends the process on a schema it does not know. Main thread only;
// changes arrive through the event loop (Qt's GLib event dispatcher).
#include <QObject>

#include <memory>
#include <string>

typedef struct _GSettings GSettings;

namespace platform {

class DesktopSettingKey : public QObject {
    Q_OBJECT

public:
    enum class Type { boolean, string };

    // The schema of the desktop's interface settings (animations, colour scheme).
    static constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";

    // The key when the desktop has it with that type; null when it does not. A key whose schema
    // declares choices (an enumeration) holds a string.
    static std::unique_ptr<DesktopSettingKey> find(const char* schema, const char* key, Type type);
    ~DesktopSettingKey() override;

    // The value now; only the one of the key's type means anything.
    bool boolValue() const;
    std::string stringValue() const;

signals:
    // The value may have changed.
    void changed();

private:
    DesktopSettingKey(GSettings* settings, std::string key);
    static void onChanged(GSettings*, const char*, void* self);

    GSettings* settings_;
    std::string key_;
    unsigned long handler_ = 0;
};

}  // namespace platform
