#include "platform/gui/DesktopSettingKey.h"

// GLib names a structure member "signals", which Qt's keyword macro would replace.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <utility>

namespace platform {

namespace {

const GVariantType* variantType(DesktopSettingKey::Type type) {
    switch (type) {
    case DesktopSettingKey::Type::boolean: return G_VARIANT_TYPE_BOOLEAN;
    case DesktopSettingKey::Type::string: break;
    }
    return G_VARIANT_TYPE_STRING;
}

// The schema's settings when it is installed with the key of that type; null otherwise.
GSettings* settingsHolding(const char* schemaID, const char* key, DesktopSettingKey::Type type) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, schemaID, TRUE);
    if (!schema) return nullptr;
    GSettings* settings = nullptr;
    if (g_settings_schema_has_key(schema, key)) {
        GSettingsSchemaKey* found = g_settings_schema_get_key(schema, key);
        if (g_variant_type_equal(g_settings_schema_key_get_value_type(found), variantType(type)))
            settings = g_settings_new_full(schema, nullptr, nullptr);
        g_settings_schema_key_unref(found);
    }
    g_settings_schema_unref(schema);
    return settings;
}

}  // namespace

std::unique_ptr<DesktopSettingKey> DesktopSettingKey::find(const char* schema, const char* key, Type type) {
    GSettings* settings = settingsHolding(schema, key, type);
    if (!settings) return nullptr;
    return std::unique_ptr<DesktopSettingKey>(new DesktopSettingKey(settings, key));
}

DesktopSettingKey::DesktopSettingKey(GSettings* settings, std::string key) : settings_(settings), key_(std::move(key)) {
    const std::string signal = "changed::" + key_;
    handler_ = g_signal_connect(settings_, signal.c_str(), G_CALLBACK(&DesktopSettingKey::onChanged), this);
}

DesktopSettingKey::~DesktopSettingKey() {
    g_signal_handler_disconnect(settings_, handler_);
    g_object_unref(settings_);
}

bool DesktopSettingKey::boolValue() const { return g_settings_get_boolean(settings_, key_.c_str()); }

std::string DesktopSettingKey::stringValue() const {
    gchar* value = g_settings_get_string(settings_, key_.c_str());
    std::string result = value ? value : "";
    g_free(value);
    return result;
}

void DesktopSettingKey::onChanged(GSettings*, const char*, void* self) {
    emit static_cast<DesktopSettingKey*>(self)->changed();
}

}  // namespace platform
