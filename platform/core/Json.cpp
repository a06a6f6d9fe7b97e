#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace platform::Json {

namespace {

Value fromJson(nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned:
        if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) return Value(j.get<std::int64_t>());
        return Value(OtherJson{j.dump()});
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(std::move(j.get_ref<std::string&>()));
    default: return Value(OtherJson{j.dump()});  // null, arrays, objects, unsigned beyond 64-bit signed
    }
}

std::optional<nlohmann::json> toJson(const Value& value) {
    if (auto b = value.boolValue()) return nlohmann::json(*b);
    if (auto i = value.integerValue()) return nlohmann::json(*i);
    if (value.isDouble()) {
        double d = *value.numberValue();
        if (!std::isfinite(d)) return std::nullopt;
        return nlohmann::json(d);
    }
    if (auto s = value.stringValue()) return nlohmann::json(*s);
    if (auto other = value.otherValue()) {
        auto parsed = nlohmann::json::parse(other->text, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> parse(std::string_view text) {
    try {
        auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Dictionary> parseObject(std::string_view text) {
    auto parsed = parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    Dictionary values;
    // The parsed object is already ordered by key bytes, like Dictionary: append at the end.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) values.emplace_hint(values.end(), it.key(), fromJson(it.value()));
    return values;
}

std::optional<Value> parseValue(std::string_view text) {
    auto parsed = parse(text);
    if (!parsed) return std::nullopt;
    return fromJson(*parsed);
}

std::optional<std::string> writeObject(const Dictionary& values) {
    nlohmann::json object = nlohmann::json::object();  // its members are kept sorted by key bytes
    for (const auto& [key, value] : values) {
        auto member = toJson(value);
        if (!member) return std::nullopt;
        object[key] = std::move(*member);
    }
    try {
        return object.dump(2) + "\n";
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a string that is not UTF-8
    }
}

std::optional<std::string> writeValue(const Value& value) {
    auto json = toJson(value);
    if (!json) return std::nullopt;
    try {
        return json->dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace platform::Json
