#include "app/foundation/NorvaSettingsFile.h"

#include "app/foundation/HelperLog.h"
#include "app/foundation/NorvaSettingsFileText.h"
#include "app/foundation/SettingsKeys.h"
#include "platform/core/Files.h"
#include "platform/core/FolderHandle.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/Text.h"
#include "shared/SharedFolder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>

namespace NorvaSettingsFile {

namespace {

using platform::Dictionary;
using platform::Value;

constexpr std::string_view kMercuryID = "com.norvaworks.savers.effect.mercury";
constexpr std::string_view kQuicksilverID = "com.norvaworks.savers.effect.quicksilver";

// The file as found on disk. `holdsUnreadableData` is set when a regular file with content is there
// but does not read as an object: writing over it would lose whatever it holds.
struct Loaded {
    Dictionary values;
    bool holdsUnreadableData = false;
};

// The last settings text this process wrote or parsed, with its values. Parsing is a function of
// the text alone, so a load that finds exactly these bytes in the file takes the values from here
// instead of parsing them again (set after set finds its own last write). The bytes are compared
// whole: any change to the file, by anyone, is parsed anew.
class LastParsed {
public:
    std::optional<Dictionary> valuesOf(std::string_view text) {
        std::lock_guard lock(mutex_);
        if (!text_ || *text_ != text) return std::nullopt;
        return values_;
    }

    void remember(std::string text, Dictionary values) {
        std::lock_guard lock(mutex_);
        text_ = std::move(text);
        values_ = std::move(values);
    }

private:
    std::mutex mutex_;
    std::optional<std::string> text_;
    Dictionary values_;
};

LastParsed& lastParsed() {
    static auto* memo = new LastParsed;  // read from background threads until the process ends
    return *memo;
}

Loaded load(const std::string& path) {
    platform::Files::ReadError error = platform::Files::ReadError::None;
    auto text = platform::Files::readBounded(path, SharedFolder::kSettingsFileReadCap, &error);
    if (!text) {
        using platform::Files::ReadError;
        return {{}, error == ReadError::Unreadable || error == ReadError::TooLarge};
    }
    if (auto known = lastParsed().valuesOf(*text)) return {std::move(*known), false};
    if (auto object = platform::Json::parseObject(*text)) {
        lastParsed().remember(std::move(*text), *object);
        return {std::move(*object), false};
    }
    return {{}, !text->empty()};
}

// Whether parsing the written text gives back exactly these values. True unless a value is kept as
// other JSON text, which the writer lays out anew.
bool readsBackAsWritten(const Dictionary& values) {
    return std::none_of(values.begin(), values.end(), [](const auto& member) { return member.second.isOther(); });
}

bool keepUnreadableFileAside(const platform::FolderHandle& folder, const std::string& path) {
    const auto aside = folder.moveAside(platform::Paths::lastComponent(path), "unreadable");
    if (!aside) {
        helperLog().log("helper cannot write %{public}s: the unreadable file there cannot be moved aside (%{public}s)",
                        path, aside.error());
        return false;
    }
    helperLog().log("helper settings file %{public}s was unreadable; kept it as %{public}s",
                    path, folder.pathOf(*aside));
    return true;
}

std::string whyNotSerialisable(const Dictionary& values) {
    for (const auto& [key, value] : values) {
        if (value.isDouble() && !std::isfinite(*value.numberValue()))
            return "the value of " + key + " is not a finite number";
    }
    return "a key or text is not valid UTF-8";
}

// Writes the values whole; on any failure the file stays as it was and a line says why. A file that
// its readers would refuse for its size is never written: the next reload would take it for a file
// that is not ours. The shared folder is opened (created when missing) without following a link,
// and the file is written and moved relative to it, so a link planted as the folder never sends the
// write elsewhere.
bool store(const std::string& path, Dictionary values, bool holdsUnreadableData) {
    auto bytes = platform::Json::writeObject(values);
    if (!bytes) {
        helperLog().log("helper cannot write %{public}s: %{public}s", path, whyNotSerialisable(values));
        return false;
    }
    if (bytes->size() > SharedFolder::kSettingsFileReadCap) {
        helperLog().log("helper cannot write %{public}s: it would be %{public}zu bytes, more than the %{public}zu "
                        "its readers accept",
                        path, bytes->size(), SharedFolder::kSettingsFileReadCap);
        return false;
    }
    auto folder = platform::FolderHandle::open(platform::Paths::parent(path), SharedFolder::kOwnLevels,
                                               platform::FolderHandle::Missing::Create);
    if (!folder) {
        helperLog().log("helper cannot write %{public}s: %{public}s", path, folder.error());
        return false;
    }
    if (holdsUnreadableData && !keepUnreadableFileAside(*folder, path)) return false;
    if (const platform::Status written = folder->writeAtomically(platform::Paths::lastComponent(path), *bytes, 0644);
        !written) {
        helperLog().log("helper cannot write %{public}s: %{public}s", path, written.error());
        return false;
    }
    if (readsBackAsWritten(values)) lastParsed().remember(std::move(*bytes), std::move(values));
    return true;
}

// The "mercuryMerge" value as an optional would print: "Optional(12.5)", or "nil" when absent.
std::string optionalText(const Dictionary& values, std::string_view key) {
    auto found = values.find(std::string(key));
    return found == values.end() ? "nil" : "Optional(" + found->second.description() + ")";
}

}  // namespace

std::string url() { return SharedFolder::settingsFile(); }

Dictionary read() { return load(url()).values; }

bool write(const Dictionary& values) {
    const std::string path = url();
    return store(path, values, load(path).holdsUnreadableData);
}

bool set(std::string_view key, const Value& value) {
    if (value.isOther()) {
        helperLog().log("helper cannot set %{public}s: only a text, a Boolean or a number can be stored", key);
        return false;
    }
    const std::string path = url();
    if (const auto text = value.stringValue(); text && textLength(*text) > kTextMaxLength) {
        helperLog().log("helper cannot write %{public}s: the text of %{public}s is %{public}zu characters long, more "
                        "than the %{public}zu a setting may hold",
                        path, key, textLength(*text), kTextMaxLength);
        return false;
    }
    Loaded file = load(path);
    file.values.insert_or_assign(std::string(key), value);
    if (!store(path, std::move(file.values), file.holdsUnreadableData)) return false;
    helperLog().log("helper set %{public}s=%{public}s", key, value.description());
    return true;
}

bool remove(const std::vector<std::string>& keys) {
    const std::string path = url();
    Loaded file = load(path);
    for (const auto& key : keys) file.values.erase(key);
    if (!store(path, std::move(file.values), file.holdsUnreadableData)) return false;
    helperLog().log("helper reset %{public}s", platform::Text::joined(keys, ","));
    return true;
}

Dictionary migrateMercuryMergeIfNeeded() {
    const std::string path = url();
    Loaded file = load(path);
    Dictionary& values = file.values;
    bool changed = false;  // whether `values` may now differ from what the file holds

    // The effect was renamed from mercury to quicksilver, and its tint option was dropped.
    auto effect = values.find(std::string(SettingsKeys::effect));
    const bool choosesMercury = effect != values.end() && effect->second.stringValue() == kMercuryID;
    if (choosesMercury || values.contains(std::string(SettingsKeys::mercuryTint))) {
        if (choosesMercury) effect->second = Value(std::string(kQuicksilverID));
        values.erase(std::string(SettingsKeys::mercuryTint));
        changed = true;
        if (store(path, values, file.holdsUnreadableData)) {
            file.holdsUnreadableData = false;
            helperLog().log("helper migrated Mercury -> Quicksilver settings");
        }
    }

    // The merge option's scale changed; "mercuryMergeV3" marks values already on the new scale.
    auto v3 = values.find(std::string(SettingsKeys::mercuryMergeV3));
    if (v3 != values.end() && v3->second.boolValue() == true) return changed ? load(path).values : std::move(values);
    double divisor = 4;
    auto v2 = values.find(std::string(SettingsKeys::mercuryMergeV2));
    if (v2 != values.end() && v2->second.boolValue() == true) divisor = 2;
    auto merge = values.find(std::string(SettingsKeys::mercuryMerge));
    if (merge != values.end()) {
        if (auto old = merge->second.numberValue()) merge->second = Value(std::round(*old / divisor * 10) / 10);
    }
    values.insert_or_assign(std::string(SettingsKeys::mercuryMergeV3), Value(true));
    if (store(path, values, file.holdsUnreadableData))
        helperLog().log("helper migrated mercuryMerge to v3 %{public}s", optionalText(values, SettingsKeys::mercuryMerge));
    // What the file holds now, as read() gives it: a change that could not be stored is not in it.
    return load(path).values;
}

}  // namespace NorvaSettingsFile
