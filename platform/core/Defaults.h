#pragma once
// User defaults: a named domain (the app's standard domain or a suite) of typed values, kept in
// "$HOME/Library/Preferences/<name>.plist" (any host). Also the screen-saver defaults, which a
// module keeps per host.
#include "platform/core/Plist.h"
#include "platform/core/Preferences.h"

#include <optional>
#include <string>

namespace platform {

class Defaults {
public:
    explicit Defaults(std::string domain);

    // The app's own domain: its bundle identifier ("com.norvaworks.savers.helper").
    static Defaults standard();
    // A suite by name; nothing for an empty name or one that names a global domain.
    static std::optional<Defaults> suite(const std::string& name);
    // The screen-saver defaults of a module: the module's current-host domain.
    static Defaults screenSaver(const std::string& moduleName);

    const std::string& domain() const { return domain_; }

    std::optional<PlistNode> object(const std::string& key) const;
    // The store's own Boolean conversion: a Boolean, a number (not 0 is true) or a text ("YES",
    // "true", "1" and the like are true, other texts false); nothing when absent or of another type.
    std::optional<bool> boolean(const std::string& key) const;
    // The stored value only when it has that type (number: an integer or a real).
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> number(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;

    // Both keep the domain's other keys; true when the domain holds what was asked.
    bool set(const std::string& key, PlistNode value);
    bool remove(const std::string& key);
    // Several sets and removals in one write of the domain.
    bool change(std::vector<Preferences::Change> changes);

private:
    Defaults(std::string domain, bool currentHost);
    std::string domain_;
    bool currentHost_ = false;
};

}  // namespace platform
