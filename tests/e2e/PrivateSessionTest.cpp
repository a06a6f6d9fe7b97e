#include "tests/e2e/PrivateSessionTest.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace e2e {

void PrivateSessionTest::SetUp() {
    display_ = std::make_unique<testsupport::XvfbServer>(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight));
    if (!display_->isRunning()) GTEST_SKIP() << "needs a private X display: " << display_->failure();
    bus_ = std::make_unique<PrivateBus>();
    if (!bus_->isRunning()) GTEST_SKIP() << "needs a private session bus: " << bus_->failure().toStdString();
    center_ = std::make_unique<platform::DistributedNotificationCenter>(bus_->connection().name());
}

EngineEnvironment PrivateSessionTest::engineEnvironment() const {
    EngineEnvironment environment = withoutDisplay(scratch_.home(), scratch_.systemRoot(), QStringLiteral("xcb"));
    environment.display = QString::fromStdString(display_->name());
    environment.busAddress = bus_->address();
    return environment;
}

void PrivateSessionTest::observe(const QString& name) {
    center_->addObserver(name, &observerOwner_,
                         [this, name](const QString& object) { notifications_.emplace_back(name, object); });
}

std::vector<QString> PrivateSessionTest::received(const QString& name) const {
    std::vector<QString> objects;
    for (const auto& [each, object] : notifications_)
        if (each == name) objects.push_back(object);
    return objects;
}

bool PrivateSessionTest::waitForNotifications(const QString& name, std::size_t count, int timeoutMilliseconds) {
    return waitUntil([&] { return received(name).size() >= count; }, timeoutMilliseconds);
}

std::string PrivateSessionTest::unifiedLog() {
    return platform::Files::readBounded(platform::LogFile::path()).value_or("");
}

}  // namespace e2e
