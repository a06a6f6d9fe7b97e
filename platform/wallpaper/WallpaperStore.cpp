#include "platform/wallpaper/WallpaperStore.h"

namespace platform::WallpaperStore {

namespace {

bool isSlot(const PlistNode& candidate) {
    const PlistDict* slot = candidate.dict();
    const PlistNode* content = slot ? slot->find("Content") : nullptr;
    return content && content->dict();
}

void collectIdlePaths(const PlistNode& node, KeyPath& path, std::vector<KeyPath>& found) {
    const PlistDict* dict = node.dict();
    if (!dict) return;
    if (const PlistNode* idle = dict->find("Idle"); idle && isSlot(*idle)) {
        found.push_back(path);
        found.back().push_back("Idle");
    }
    for (const auto& [key, child] : dict->entries()) {
        if (key == "Idle" || key == "Desktop") continue;
        path.push_back(key);
        collectIdlePaths(child, path, found);
        path.pop_back();
    }
}

PlistNode settingFrom(PlistNode root, const KeyPath& path, std::size_t first, PlistNode value) {
    PlistDict* dict = root.dict();
    if (first >= path.size() || !dict) return value;
    const std::string& key = path[first];
    if (first + 1 == path.size()) {
        dict->set(key, std::move(value));
        return root;
    }
    PlistNode* existing = dict->find(key);
    PlistNode child = existing ? std::move(*existing) : PlistNode(PlistDict{});
    dict->set(key, settingFrom(std::move(child), path, first + 1, std::move(value)));
    return root;
}

}  // namespace

std::vector<KeyPath> idlePaths(const PlistNode& node, const KeyPath& path) {
    std::vector<KeyPath> found;
    KeyPath walk = path;
    collectIdlePaths(node, walk, found);
    return found;
}

const PlistNode* value(const PlistNode& root, const KeyPath& path) {
    const PlistNode* current = &root;
    for (const std::string& key : path) {
        const PlistDict* dict = current->dict();
        current = dict ? dict->find(key) : nullptr;
        if (!current) return nullptr;
    }
    return current;
}

PlistNode setting(PlistNode root, const KeyPath& path, PlistNode value) {
    return settingFrom(std::move(root), path, 0, std::move(value));
}

const PlistDict* choice(const PlistNode* slot) {
    const PlistDict* slotDict = slot ? slot->dict() : nullptr;
    const PlistNode* content = slotDict ? slotDict->find("Content") : nullptr;
    const PlistDict* contentDict = content ? content->dict() : nullptr;
    const PlistNode* choices = contentDict ? contentDict->find("Choices") : nullptr;
    const PlistArray* list = choices ? choices->array() : nullptr;
    if (!list || list->empty()) return nullptr;
    for (const PlistNode& element : *list) {
        if (!element.dict()) return nullptr;
    }
    return list->front().dict();
}

bool isDefaultChoice(const PlistDict* choice) {
    const PlistNode* provider = choice ? choice->find("Provider") : nullptr;
    const auto providerName = provider ? provider->string() : std::nullopt;
    return !providerName || *providerName == kDefaultProvider;
}

std::optional<std::string> configuredLocation(const PlistDict& choice) {
    const PlistNode* data = choice.find("Configuration");
    const PlistData* bytes = data ? data->get<PlistData>() : nullptr;
    if (!bytes) return std::nullopt;
    const auto configuration = Plist::parse(bytes->bytes);
    const PlistDict* top = configuration ? configuration->dict() : nullptr;
    const PlistNode* module = top ? top->find("module") : nullptr;
    const PlistDict* moduleDict = module ? module->dict() : nullptr;
    const PlistNode* relative = moduleDict ? moduleDict->find("relative") : nullptr;
    return relative ? relative->string() : std::nullopt;
}

}  // namespace platform::WallpaperStore
