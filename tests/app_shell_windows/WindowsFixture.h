#pragma once
// What the About and Help tests share: a scratch home, the app's resources and main bundle pointed
// at scratch folders, the activation policy, application palette and exit request put back, and a
// place for the pictures a reader looks at.
#include "platform/core/Env.h"
#include "platform/system/MainBundle.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QPalette>

#include <memory>
#include <optional>
#include <string>

class WindowsFixture : public ::testing::Test {
protected:
    WindowsFixture();
    ~WindowsFixture() override;

    // A bundle "Lumora.app" whose Info.plist holds the string entries given (key, value) and
    // becomes the main bundle.
    void useMainBundle(const std::vector<std::pair<std::string, std::string>>& entries);
    // The app's resources: the given folder.
    void useResources(const std::string& folder);
    // "<build>/test-pictures/<name>"
    static std::string picturePath(const std::string& name);

    testsupport::ScratchEnvironment scratch;

private:
    std::unique_ptr<platform::MainBundle::ScopedOverride> bundle_;
    std::unique_ptr<platform::Env::ScopedOverride> resources_;
    QPalette palette_;
};
