#include "platform/gui/DesktopMotion.h"

// GLib names a structure member "signals", which Qt's keyword macro would replace.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <string>

namespace platform {

namespace {

constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kAnimationsKey = "enable-animations";

// A desktop that says nothing about motion.
class SilentDesktop : public DesktopMotion {
public:
    bool reducesMotion() const override { return false; }
};

// The GNOME-style animation switch in GSettings, followed through its "changed" signal.
class GSettingsAnimations : public DesktopMotion {
public:
    explicit GSettingsAnimations(GSettings* settings) : settings_(settings) {
        handler_ = g_signal_connect(settings_, std::string("changed::").append(kAnimationsKey).c_str(),
                                    G_CALLBACK(&GSettingsAnimations::onChanged), this);
    }
    ~GSettingsAnimations() override {
        g_signal_handler_disconnect(settings_, handler_);
        g_object_unref(settings_);
    }

    bool reducesMotion() const override { return !g_settings_get_boolean(settings_, kAnimationsKey); }

private:
    static void onChanged(GSettings*, const char*, gpointer self) {
        emit static_cast<GSettingsAnimations*>(self)->changed();
    }

    GSettings* settings_;
    gulong handler_ = 0;
};

// The animation switch's settings when the schema is installed with that key. Looked up first:
// g_settings_new ends the process on a schema it does not know.
GSettings* animationSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
    if (!schema) return nullptr;
    GSettings* settings = nullptr;
    if (g_settings_schema_has_key(schema, kAnimationsKey)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, kAnimationsKey);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_BOOLEAN))
            settings = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_key_unref(key);
    }
    g_settings_schema_unref(schema);
    return settings;
}

}  // namespace

std::unique_ptr<DesktopMotion> desktopMotion() {
    if (GSettings* settings = animationSettings()) return std::make_unique<GSettingsAnimations>(settings);
    return std::make_unique<SilentDesktop>();
}

}  // namespace platform
