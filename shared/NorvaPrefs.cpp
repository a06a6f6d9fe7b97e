#include "shared/NorvaPrefs.h"

#include "shared/PlistValue.h"
#include "shared/SharedFolder.h"

#include "platform/core/Defaults.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"

#include <QStringDecoder>

namespace NorvaPrefs {

namespace {

// Probe files can be planted by any account: read small regular files only.
constexpr std::size_t kProbeReadCap = 64u * 1024u;

constexpr std::string_view kNil = "nil";

bool probed = false;

const platform::Logger& log() {
    static const platform::Logger logger("com.norvaworks.savers", "prefs");
    return logger;
}

std::optional<platform::Value> fromDefaults(const std::string& key) {
    const std::string moduleName(module);
    if (auto value = platform::Defaults::screenSaver(moduleName).object(key)) return valueFromPlist(*value);
    if (auto suite = platform::Defaults::suite(moduleName)) {
        if (auto value = suite->object(key)) return valueFromPlist(*value);
    }
    return std::nullopt;
}

bool isUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] QString decoded = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

std::optional<std::string> probeContent(const std::string& path) {
    auto bytes = platform::Files::readBounded(path, kProbeReadCap);
    if (!bytes || !isUtf8(*bytes)) return std::nullopt;
    return bytes;
}

void logProbe(const std::string& path, bool readable, const std::optional<std::string>& content) {
    log().log("probe %{public}s readable=%{bool,public}d content=%{public}s",
              std::string_view(path), readable, content ? std::string_view(*content) : kNil);
}

void probeFile(const std::string& path) { logProbe(path, platform::Files::isReadable(path), probeContent(path)); }

// A path under the login home folder. Without a record in the user database there is no such
// folder: the line names the path relative to it and reports nothing readable.
void probeInLoginHome(const std::string& loginHome, std::string_view remainder) {
    if (loginHome.empty()) {
        logProbe(std::string(remainder.substr(1)), false, std::nullopt);
        return;
    }
    probeFile(loginHome + std::string(remainder));
}

std::string preferenceProbeText() {
    auto value = platform::Preferences::value("probeKey", "com.norvaworks.savers.probe",
                                              platform::Preferences::Host::Any);
    return value ? valueFromPlist(*value).description() : std::string(kNil);
}

}  // namespace

std::string file() { return SharedFolder::settingsFile(); }

platform::Dictionary fileValues() {
    auto bytes = platform::Files::readBounded(file(), SharedFolder::kSettingsFileReadCap);
    if (!bytes) return {};
    auto values = platform::Json::parseObject(*bytes);
    return values ? std::move(*values) : platform::Dictionary{};
}

std::optional<platform::Value> object(const std::string& key) {
    probeOnce();
    auto values = fileValues();
    if (auto found = values.find(key); found != values.end()) return found->second;
    return fromDefaults(key);
}

std::optional<std::string> string(const std::string& key) {
    auto value = object(key);
    auto text = value ? value->stringValue() : std::nullopt;
    log().log("get %{public}s -> %{public}s", std::string_view(key), text ? std::string_view(*text) : kNil);
    return text;
}

bool boolean(const std::string& key) {
    auto value = object(key);
    const bool result = value && value->boolValue().value_or(false);
    log().log("get %{public}s -> %{bool,public}d", std::string_view(key), result);
    return result;
}

void note(std::string_view message) { log().log("%{public}s", message); }

void probeOnce() {
    if (probed) return;
    probed = true;
    const std::string home = platform::Paths::home();
    const std::string loginHome = platform::Paths::loginHome();
    probeFile(SharedFolder::probe());
    probeInLoginHome(loginHome, "/Library/Screen Savers/NorvaSavers.data/probe.txt");
    probeFile(platform::Paths::system("/private/tmp/norvasavers-probe.txt"));
    probeFile(platform::Paths::system("/private/var/tmp/norvasavers-probe.txt"));
    probeFile(platform::Paths::system("/Library/Application Support/NorvaSavers/probe.txt"));
    probeInLoginHome(loginHome, "/Library/Application Support/NorvaSavers/probe.txt");
    probeInLoginHome(loginHome, "/Library/Caches/norvasavers-probe.txt");
    log().log("probe cfprefs other-domain=%{public}s home=%{public}s",
              std::string_view(preferenceProbeText()), std::string_view(home));
}

void resetProbeForTesting() { probed = false; }

}  // namespace NorvaPrefs
