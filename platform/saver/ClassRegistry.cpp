#include "platform/saver/ClassRegistry.h"

#include "platform/saver/SharedObjects.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

RegisteredClass::RegisteredClass(std::string name, ScreenSaverFactory screenSaverFactory, ViewFactory viewFactory)
    : name_(std::move(name)), screenSaverFactory_(screenSaverFactory), viewFactory_(viewFactory) {}

RegisteredClass RegisteredClass::screenSaverClass(std::string name, ScreenSaverFactory factory) {
    return RegisteredClass(std::move(name), factory, nullptr);
}

RegisteredClass RegisteredClass::plainViewClass(std::string name, ViewFactory factory) {
    return RegisteredClass(std::move(name), nullptr, factory);
}

ScreenSaverView* RegisteredClass::createScreenSaverView(const QRectF& frame, bool isPreview) const {
    return screenSaverFactory_ ? screenSaverFactory_(frame, isPreview) : nullptr;
}

View* RegisteredClass::createView(const QRectF& frame) const {
    return screenSaverFactory_ ? screenSaverFactory_(frame, false) : viewFactory_(frame);
}

namespace {

// Registries by loaded object. They are never removed: nothing loaded is ever unloaded.
struct Directory {
    std::mutex mutex;
    std::unordered_map<const void*, std::unique_ptr<ClassRegistry>> registries;
};

Directory& directory() {
    static Directory* instance = new Directory;  // never destroyed: plug-ins outlive static teardown
    return *instance;
}

}  // namespace

ClassRegistry& ClassRegistry::ofObjectContaining(const void* address) {
    Directory& d = directory();
    std::lock_guard lock(d.mutex);
    auto& registry = d.registries[SharedObjects::keyContaining(address)];
    if (!registry) registry = std::make_unique<ClassRegistry>();
    return *registry;
}

const ClassRegistry* ClassRegistry::ofHandle(void* handle) {
    const void* key = SharedObjects::keyOfHandle(handle);
    if (!key) return nullptr;
    Directory& d = directory();
    std::lock_guard lock(d.mutex);
    auto found = d.registries.find(key);
    return found == d.registries.end() ? nullptr : found->second.get();
}

void ClassRegistry::add(RegisteredClass registeredClass) {
    std::lock_guard lock(directory().mutex);
    classes_.try_emplace(registeredClass.name(), std::move(registeredClass));
}

const RegisteredClass* ClassRegistry::find(std::string_view name) const {
    std::lock_guard lock(directory().mutex);
    auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : &found->second;
}

}  // namespace platform
