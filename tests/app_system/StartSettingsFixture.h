#pragma once
// Scratch HOME, system root and agent registry for the idle-time and hot-corner tests, with a
// journal of the lines handed to helperLogGlobal and helpers that force a value or make a domain
// refuse writes.
#include "app/system/HelperLogGlobal.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/core/Preferences.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace startsettingstests {

class GlobalLines {
public:
    void add(const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class StartSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string runtime = platform::Paths::join(scratch.root(), "runtime");
        ASSERT_TRUE(platform::Files::createFolders(runtime));
        ::chmod(runtime.c_str(), 0700);
        runtimeOverride = std::make_unique<platform::Env::ScopedOverride>("XDG_RUNTIME_DIR", runtime);
        installHelperLogGlobal([lines = globalLines](const std::string& line) { lines->add(line); });
    }
    void TearDown() override { installHelperLogGlobal({}); }

    // Writes the value into the domain's forced copy for every user.
    void force(const std::string& domain, const std::string& key, platform::PlistNode value) {
        const std::string path =
            platform::Paths::join(platform::Paths::system("/Library/Managed Preferences"), domain + ".plist");
        platform::PlistDict values;
        if (auto old = platform::Plist::readFile(path); old && old->dict()) values = *old->dict();
        values.set(key, std::move(value));
        ASSERT_TRUE(platform::Files::createFolders(platform::Paths::parent(path)));
        ASSERT_TRUE(platform::Plist::writeFile(path, values, platform::Plist::Format::Binary));
    }

    // A folder where the domain's file belongs: every later write to the domain fails.
    void refuseWrites(const std::string& domain, platform::Preferences::Host host) {
        const std::string path = platform::Preferences::domainPath(domain, host);
        ::unlink(path.c_str());
        ASSERT_TRUE(platform::Files::createFolders(path));
    }

    std::vector<std::string> lines() { return globalLines->take(); }

    testsupport::ScratchEnvironment scratch;
    std::unique_ptr<platform::Env::ScopedOverride> runtimeOverride;
    std::shared_ptr<GlobalLines> globalLines = std::make_shared<GlobalLines>();
};

}  // namespace startsettingstests
