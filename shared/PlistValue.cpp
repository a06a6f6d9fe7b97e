#include "shared/PlistValue.h"

#include <QByteArray>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

std::string dateText(const platform::PlistDate& date) {
    static const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const auto millis = static_cast<qint64>(std::llround(date.secondsSince2001 * 1000.0));
    return referenceDate.addMSecs(millis).toString(Qt::ISODateWithMs).toStdString();
}

std::string base64Text(const platform::PlistData& data) {
    return QByteArray::fromRawData(data.bytes.data(), static_cast<qsizetype>(data.bytes.size()))
        .toBase64()
        .toStdString();
}

nlohmann::json toJson(const platform::PlistNode& node) {
    struct Visitor {
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(std::int64_t i) const { return i; }
        nlohmann::json operator()(std::uint64_t u) const { return u; }
        nlohmann::json operator()(double d) const { return std::isfinite(d) ? nlohmann::json(d) : nlohmann::json(); }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(const platform::PlistDate& d) const { return dateText(d); }
        nlohmann::json operator()(const platform::PlistData& d) const { return base64Text(d); }
        nlohmann::json operator()(const platform::PlistUid& u) const { return {{"CF$UID", u.value}}; }
        nlohmann::json operator()(const platform::PlistArray& array) const {
            nlohmann::json result = nlohmann::json::array();
            for (const auto& element : array) result.push_back(toJson(element));
            return result;
        }
        nlohmann::json operator()(const platform::PlistDict& dict) const {
            nlohmann::json result = nlohmann::json::object();
            for (const auto& [key, value] : dict.entries()) result[key] = toJson(value);
            return result;
        }
    };
    return std::visit(Visitor{}, node.storage());
}

std::string compactText(const nlohmann::json& json) {
    // Replace rather than throw on strings that are not UTF-8: the stores are written by others.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

platform::Value valueFromPlist(const platform::PlistNode& node) {
    if (auto b = node.get<bool>()) return *b;
    if (auto i = node.get<std::int64_t>()) return *i;
    if (auto d = node.get<double>()) return *d;
    if (auto s = node.get<std::string>()) return *s;
    return platform::OtherJson{compactText(toJson(node))};
}

