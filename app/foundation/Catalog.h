#pragma once
// The app's fixed presentation of effects and their options: the product name, the shuffle
// pseudo-effect, how every known effect option is shown, and the built-in descriptions and symbols
// of the effects and of the option groups. Effect discovery merges these tables with what each
// effect bundle declares; windows and menus read them directly.
//
// Every table is built on first use and never changes. Symbols are names of the symbol images of
// platform::Symbols.
#include <map>
#include <optional>
#include <string>

namespace Catalog {

// How one effect option is presented.
struct OptionMeta {
    std::string title{};                       // the option's label
    std::string icon{};                        // symbol shown with the option; may be empty
    std::optional<std::string> group{};        // heading on the effect's page; absent: "Options"
    std::optional<std::string> low{};          // label at the low end of the range
    std::optional<std::string> high{};         // label at the high end of the range
    std::string unit{};                        // shown after a value, e.g. "%"; may be empty
    std::optional<double> step{};              // slider increment
    std::optional<std::string> help{};         // explanatory text
    std::optional<std::string> visibleWhen{};  // visibility condition; absent: always visible

    bool operator==(const OptionMeta&) const = default;
};

// The product name shown in window titles, alerts, menus and messages.
inline const std::string productName = "Lumora";
// The pseudo effect identifier meaning a different effect at every start of the screen saver.
inline const std::string shuffleID = "shuffle";

// Settings key of an effect option -> its presentation.
const std::map<std::string, OptionMeta>& options();
// Effect identifier -> description, for effects whose bundle declares none.
const std::map<std::string, std::string>& descriptions();
// Effect identifier -> symbol name.
const std::map<std::string, std::string>& effectIcons();
// Option group name -> symbol name.
const std::map<std::string, std::string>& groupIcons();

// The effect's display name: the shared display-name table's entry for the identifier, else the
// fallback.
std::string displayName(const std::string& id, const std::string& fallback);

// `name` when it is present, not empty and a symbol that can be drawn; else `fallback`.
std::string symbol(const std::optional<std::string>& name, const std::string& fallback);

}  // namespace Catalog
