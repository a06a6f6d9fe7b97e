#pragma once
// The app's observable view of the shared settings file and of the installed effects. One instance
// lives for the whole run of the app and is handed to the menu-bar item and the settings window,
// which redraw when it announces a change; command-line modes make their own.
//
// The model does not watch the file: its copy of the values is refreshed after each of its own
// writes and whenever a caller asks (reload, refreshValues).
//
// Observation: every assignment of a published property (effects, values, selection) emits
// objectWillChange() just before it and the property's own changed signal just after it, also when
// the new value equals the old one. Main thread only.
#include "app/foundation/EffectInfo.h"
#include "platform/core/Value.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SettingsModel : public QObject {
    Q_OBJECT

public:
    // Starts with no effects, no values and the shuffle page selected, then reloads.
    explicit SettingsModel(QObject* parent = nullptr);

    // Called after the changes the menu-bar item must reflect: choose, setBool and a write of
    // showsMenuBarIcon. Its owner sets it directly.
    std::function<void()> onChange;

    // Published: the installed effects, sorted by name.
    const std::vector<EffectInfo>& effects() const { return effects_; }
    void setEffects(std::vector<EffectInfo> effects);
    // Published: the settings file's contents as last read.
    const platform::Dictionary& values() const { return values_; }
    void setValues(platform::Dictionary values);
    // Published: the settings window's page, "general", "shuffle" or an effect identifier.
    const std::optional<std::string>& selection() const { return selection_; }
    void setSelection(std::optional<std::string> selection);

    // Migrates the settings file, rescans the installed effects and re-reads the values.
    void reload();
    // The same reads, each property assigned (and announced) only when it differs from what the
    // model holds: a window shown again with nothing changed announces nothing.
    void reloadChanges();
    // Re-reads the values from the settings file.
    void refreshValues();

    // The stored "effect" when it is a string, else "shuffle".
    std::string active() const;
    // The name of the installed effect `active` names; "Shuffle all" for shuffle or an effect that
    // is not installed.
    std::string activeName() const;
    // Stores the effect identifier (installed or not) under "effect"; calls onChange.
    void choose(const std::string& id);

    // Typed reads of the model's copy; a value of another type reads as the fallback.
    bool boolValue(const std::string& key) const;
    double doubleValue(const std::string& key, double fallback) const;  // an integer reads as a number
    std::string text(const std::string& key) const;

    // Typed writes through the settings file, each followed by a re-read of the values.
    void setBool(const std::string& key, bool value);           // calls onChange
    void setDouble(const std::string& key, double value);       // stored to one decimal
    // A text longer than NorvaSettingsFile::kTextMaxLength is refused: the file stays as it was.
    void setText(const std::string& key, const std::string& value);

    // Whether the values hold any of the effect's option keys.
    bool isCustomised(const EffectInfo& effect) const;
    // Removes all the effect's option keys from the settings file.
    void reset(const EffectInfo& effect);

    // The current value of an option key as text: a stored string as it is, a boolean as "on" or
    // "off", a number as a fraction ("50.0"); otherwise the default of the first installed option
    // with that key; otherwise empty.
    std::string resolved(const std::string& key) const;
    // Whether the option's visibility condition holds for the resolved values.
    bool isVisible(const EffectOption& option) const;

    // The app's own preference "menuBarIcon" in its standard defaults (absent or not a boolean:
    // true). Writing announces the change first, stores it, then calls onChange.
    bool showsMenuBarIcon() const;
    void setShowsMenuBarIcon(bool shown);

signals:
    void objectWillChange();
    void effectsChanged();
    void valuesChanged();
    void selectionChanged();
    // After a write of showsMenuBarIcon (which objectWillChange announced before it).
    void showsMenuBarIconChanged();

private:
    enum class Assign { always, onlyChanges };
    void reread(Assign assign);
    void notifyOnChange() const;

    std::vector<EffectInfo> effects_;
    platform::Dictionary values_;
    std::optional<std::string> selection_;
};
