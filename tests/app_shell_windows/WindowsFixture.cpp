#include "tests/app_shell_windows/WindowsFixture.h"

#include "platform/core/Files.h"
#include "platform/core/AppExit.h"
#include "platform/gui/AppState.h"

#include <QApplication>

WindowsFixture::WindowsFixture() : palette_(QApplication::palette()) {
    platform::AppExit::resetForTesting();
    platform::AppState::shared().setActivationPolicy(platform::AppState::ActivationPolicy::accessory);
    useResources(scratch.root() + "/no-resources");
    useMainBundle({});
}

WindowsFixture::~WindowsFixture() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QApplication::setPalette(palette_);
    platform::AppExit::resetForTesting();
}

void WindowsFixture::useMainBundle(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string app = scratch.root() + "/Lumora.app";
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : entries) plist += "<key>" + key + "</key><string>" + value + "</string>";
    plist += "</dict></plist>\n";
    testsupport::writeFile(app + "/Contents/Info.plist", plist);
    bundle_.reset();
    bundle_ = std::make_unique<platform::MainBundle::ScopedOverride>(app);
}

void WindowsFixture::useResources(const std::string& folder) {
    resources_.reset();
    resources_ = std::make_unique<platform::Env::ScopedOverride>("LUMORA_APP_RESOURCES", folder);
}

std::string WindowsFixture::picturePath(const std::string& name) {
    const std::string folder = testsupport::buildDir() + "/test-pictures";
    platform::Files::createFolders(folder);
    return folder + "/" + name;
}
