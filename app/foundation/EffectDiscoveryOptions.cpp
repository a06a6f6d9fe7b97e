#include "app/foundation/EffectDiscoveryOptions.h"

#include "platform/core/Numbers.h"

#include <string_view>

namespace EffectInfoDiscovery {

namespace {

constexpr char kListSeparator = '|';

const std::string* item(const OptionItems& items, const std::string& name) {
    auto found = items.find(name);
    return found == items.end() ? nullptr : &found->second;
}

std::string itemOr(const OptionItems& items, const std::string& name, const std::string& fallback) {
    const std::string* value = item(items, name);
    return value ? *value : fallback;
}

// The items of a "|"-separated list, empty ones dropped, none trimmed.
std::vector<std::string> listItems(const std::string* text) {
    std::vector<std::string> result;
    if (!text) return result;
    std::string_view rest(*text);
    while (true) {
        const std::size_t bar = rest.find(kListSeparator);
        std::string_view piece = rest.substr(0, bar);
        if (!piece.empty()) result.emplace_back(piece);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return result;
}

EffectOption::Kind textKind(const OptionItems& items) {
    const EffectOption::Kind::Text fallback;
    const int lines = platform::Numbers::decimalInteger<int>(itemOr(items, "lines", "1")).value_or(fallback.lines);
    return EffectOption::Kind::text(itemOr(items, "default", fallback.placeholder), lines < 2 ? 1 : lines);
}

EffectOption::Kind sliderKind(const OptionItems& items) {
    const EffectOption::Kind::Slider fallback;
    auto number = [&](const char* name, double otherwise) {
        const std::string* text = item(items, name);
        // NaN, infinities and values out of range are not numbers here: a slider must never get a
        // bound or a default that it cannot draw.
        return text ? platform::Numbers::finiteDecimal(*text).value_or(otherwise) : otherwise;
    };
    return EffectOption::Kind::slider(number("min", fallback.min), number("max", fallback.max),
                                      number("default", fallback.def));
}

EffectOption::Kind segmentedKind(const OptionItems& items) {
    const std::vector<std::string> values = listItems(item(items, "choices"));
    const std::vector<std::string> labels = listItems(item(items, "labels"));
    const std::vector<std::string> icons = listItems(item(items, "icons"));

    std::string def = itemOr(items, "default", values.empty() ? std::string() : values.front());
    if (itemOr(items, "fonts", "") == "installed")
        return EffectOption::Kind::font(std::move(def), itemOr(items, "sampleKey", ""));

    std::vector<EffectOption::Choice> choices;
    choices.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        choices.push_back({values[i], i < labels.size() ? labels[i] : values[i],
                           i < icons.size() ? std::optional<std::string>(icons[i]) : std::nullopt});
    }
    return EffectOption::Kind::segmented(std::move(choices), std::move(def));
}

EffectOption::Kind kind(const OptionItems& items) {
    const std::string type = itemOr(items, "type", "");
    if (type == "text") return textKind(items);
    if (type == "slider") return sliderKind(items);
    if (type == "segmented") return segmentedKind(items);
    return EffectOption::Kind::toggle();
}

// The catalog's row for a known key, unchanged; otherwise what the declaration says.
Catalog::OptionMeta presentation(const std::string& key, const OptionItems& items) {
    Catalog::OptionMeta meta;
    auto row = Catalog::options().find(key);
    if (row != Catalog::options().end()) {
        meta = row->second;
    } else {
        meta.title = itemOr(items, "title", key);
        meta.icon = itemOr(items, "icon", "");
    }
    const std::string* visibleWhen = item(items, "visibleWhen");
    if (visibleWhen && !visibleWhen->empty()) meta.visibleWhen = *visibleWhen;
    return meta;
}

// The declaration's items when it is a dictionary of strings only.
std::optional<OptionItems> optionItems(const platform::PlistNode& element) {
    const platform::PlistDict* dict = element.dict();
    if (!dict) return std::nullopt;
    OptionItems items;
    for (const auto& [name, value] : dict->entries()) {
        const std::string* text = value.get<std::string>();
        if (!text) return std::nullopt;
        items.insert_or_assign(name, *text);
    }
    return items;
}

}  // namespace

std::optional<EffectOption> option(const OptionItems& items) {
    const std::string* key = item(items, "key");
    if (!key) return std::nullopt;
    return EffectOption{*key, kind(items), presentation(*key, items)};
}

std::vector<EffectOption> options(const platform::PlistNode* norvaOptions) {
    const platform::PlistArray* declarations = norvaOptions ? norvaOptions->array() : nullptr;
    if (!declarations) return {};

    std::vector<OptionItems> all;
    all.reserve(declarations->size());
    for (const platform::PlistNode& element : *declarations) {
        auto items = optionItems(element);
        if (!items) return {};
        all.push_back(std::move(*items));
    }

    std::vector<EffectOption> result;
    result.reserve(all.size());
    for (const OptionItems& items : all) {
        if (auto made = option(items)) result.push_back(std::move(*made));
    }
    return result;
}

}  // namespace EffectInfoDiscovery
