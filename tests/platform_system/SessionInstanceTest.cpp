// The copy that holds a single-instance claim, reached from another copy of the same session: found
// through the socket of this session's runtime folder with its real pid, told one line, and never
// found through another runtime folder.
#include "platform/system/SessionInstance.h"

#include "platform/core/Env.h"
#include "platform/system/SingleInstance.h"
#include "tests/support/EventLoopWait.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <unistd.h>

#include <string>
#include <vector>

using platform::SessionInstance;
using platform::SingleInstance;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

constexpr const char* kClaimName = "com.norvaworks.savers.test-session-instance";

TEST(SessionInstance, TheListenerOfThisSessionIsFoundByItsPidAndToldOneLine) {
    QTemporaryDir runtime;
    QTemporaryDir otherRuntime;
    const platform::Env::ScopedOverride inThisSession("XDG_RUNTIME_DIR", runtime.path().toStdString());
    EXPECT_FALSE(SessionInstance::connect(kClaimName).has_value()) << "nothing listens yet";

    bool forwarded = true;
    const auto instance = SingleInstance::claimOrForward(kClaimName, {}, &forwarded);
    ASSERT_TRUE(instance && instance->isListening());
    std::vector<std::string> received;
    QObject::connect(instance.get(), &SingleInstance::messageReceived,
                     [&](const QByteArray& message) { received.push_back(message.toStdString()); });

    auto listener = SessionInstance::connect(kClaimName);
    ASSERT_TRUE(listener.has_value());
    EXPECT_EQ(listener->pid(), ::getpid());
    const platform::Status told = listener->tell("quit");
    EXPECT_TRUE(told) << told.error();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }));
    EXPECT_THAT(received, ElementsAre("quit"));

    auto another = SessionInstance::connect(kClaimName);
    ASSERT_TRUE(another.has_value());
    const platform::Status refused = another->tell("two\nlines");
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.error(), HasSubstr(SingleInstance::socketPath(kClaimName)));

    const platform::Env::ScopedOverride inAnotherSession("XDG_RUNTIME_DIR", otherRuntime.path().toStdString());
    EXPECT_FALSE(SessionInstance::connect(kClaimName).has_value());
}

}  // namespace
