#pragma once
// One installed effect as the app presents it, and its options. Built by effect discovery from what
// a bundle declares in its Info.plist merged with the catalog tables; the settings model publishes
// the list and the settings window draws its pages from it.
#include "app/foundation/Catalog.h"
#include "app/foundation/PreviewPicture.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct EffectOption {
    // One value of a segmented choice.
    struct Choice {
        std::string value;                // what is stored
        std::string label;                // what is shown
        std::optional<std::string> icon{};  // symbol name; absent: no symbol

        bool operator==(const Choice&) const = default;
    };

    // What the settings window shows for the option, with its payload.
    class Kind {
    public:
        // A text field of `lines` lines (at least 1) showing the placeholder.
        struct Text {
            std::string placeholder = "Hello";
            int lines = 1;
            bool operator==(const Text&) const = default;
        };
        // A font choice; `sampleKey` names another option whose text serves as the sample.
        struct Font {
            std::string def;
            std::string sampleKey;
            bool operator==(const Font&) const = default;
        };
        // A slider; the bounds and the default are not checked against each other.
        struct Slider {
            double min = 0;
            double max = 100;
            double def = 50;
            bool operator==(const Slider&) const = default;
        };
        // A segmented choice.
        struct Segmented {
            std::vector<Choice> choices;
            std::string def;
            bool operator==(const Segmented&) const = default;
        };
        // An on/off switch.
        struct Toggle {
            bool operator==(const Toggle&) const = default;
        };

        using Storage = std::variant<Text, Font, Slider, Segmented, Toggle>;

        static Kind text(std::string placeholder, int lines) { return Kind(Text{std::move(placeholder), lines}); }
        static Kind font(std::string def, std::string sampleKey) {
            return Kind(Font{std::move(def), std::move(sampleKey)});
        }
        static Kind slider(double min, double max, double def) { return Kind(Slider{min, max, def}); }
        static Kind segmented(std::vector<Choice> choices, std::string def) {
            return Kind(Segmented{std::move(choices), std::move(def)});
        }
        static Kind toggle() { return Kind(Toggle{}); }

        Kind() : storage_(Toggle{}) {}

        template <typename T> bool is() const { return std::holds_alternative<T>(storage_); }
        // The payload when the kind is T; nullptr otherwise.
        template <typename T> const T* get() const { return std::get_if<T>(&storage_); }
        // For std::visit over every kind.
        const Storage& storage() const { return storage_; }

        bool operator==(const Kind&) const = default;

    private:
        explicit Kind(Storage storage) : storage_(std::move(storage)) {}
        Storage storage_;
    };

    std::string key;  // the settings key, also the option's identity
    Kind kind;
    Catalog::OptionMeta meta;

    bool operator==(const EffectOption&) const = default;
};

struct EffectInfo {
    // Options under one heading of the effect's page.
    using Group = std::pair<std::string, std::vector<EffectOption>>;

    std::string id;           // the bundle identifier, also the effect's identity
    std::string name;         // display name
    std::string description;  // one or two sentences for the effect's page
    std::string icon;         // symbol name
    std::vector<EffectOption> options;  // in declaration order
    PreviewPicture preview;             // the poster picture, decoded on first use; absent when there is none
    std::string url;                    // the ".effect" bundle folder
    std::optional<std::string> clip{};  // the preview movie file; absent when there is none

    // The options by `meta.group` ("Options" when absent): groups in the order of their first
    // option, options in declaration order within a group.
    std::vector<Group> groups() const;

    bool operator==(const EffectInfo&) const = default;
};
