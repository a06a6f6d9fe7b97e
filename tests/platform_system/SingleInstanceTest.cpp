#include "platform/system/SingleInstance.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Log.h"
#include "platform/system/UnixSocket.h"
#include "tests/support/EventLoopWait.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::SingleInstance;
namespace UnixSocket = platform::UnixSocket;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kName = "com.norvaworks.savers.test-instance";


// A client that sends raw bytes, as a copy that misbehaves would.
class RawClient {
public:
    explicit RawClient(const std::string& path) : path_(path), socket_(UnixSocket::connect(path, 1.0)) {
        EXPECT_TRUE(socket_.valid());
    }
    void write(const QByteArray& bytes) {
        const platform::Status sent =
            UnixSocket::sendAll(socket_.get(), {bytes.constData(), static_cast<std::size_t>(bytes.size())}, 1.0, path_);
        EXPECT_TRUE(sent) << sent.error();
    }
    // Whether the other end closed the connection (nothing to read yet is no end).
    bool closed() const {
        char byte;
        const ssize_t count = ::recv(socket_.get(), &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        return count == 0 || (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    std::string path_;
    platform::UniqueFd socket_;
};

class SingleInstanceTest : public ::testing::Test {
protected:
    std::unique_ptr<SingleInstance> claim(const std::vector<std::string>& messages, bool* forwarded,
                                          SingleInstance::PeerUser peerUser = {}) {
        auto instance = SingleInstance::claimOrForward(kName, messages, forwarded, std::move(peerUser));
        if (instance)
            QObject::connect(instance.get(), &SingleInstance::messageReceived,
                             [this](const QByteArray& message) { received.push_back(message.toStdString()); });
        return instance;
    }

    // A client that sends raw bytes, as a copy that misbehaves would.
    std::unique_ptr<RawClient> connectRaw() {
        return std::make_unique<RawClient>(SingleInstance::socketPath(kName));
    }

    QTemporaryDir runtime;
    platform::Env::ScopedOverride runtimeOverride{"XDG_RUNTIME_DIR", runtime.path().toStdString()};
    std::vector<std::string> received;
};

TEST_F(SingleInstanceTest, SecondClaimForwardsItsMessagesInOrderAndDoesNotListen) {
    bool forwarded = true;
    auto first = claim({}, &forwarded);
    ASSERT_TRUE(first);
    EXPECT_FALSE(forwarded);
    EXPECT_TRUE(first->isListening());
    EXPECT_NE(SingleInstance::socketPath(kName).find(std::to_string(::getuid())), std::string::npos);

    auto second = claim({"open norvasavers://set?dim=40", "open norvasavers://settings", "reopen"}, &forwarded);
    EXPECT_FALSE(second);
    EXPECT_TRUE(forwarded);
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 3; }));
    EXPECT_THAT(received, ElementsAre("open norvasavers://set?dim=40", "open norvasavers://settings", "reopen"));
}

TEST_F(SingleInstanceTest, SocketFileIsTheUsersOnly) {
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    struct stat info {};
    ASSERT_EQ(::stat(SingleInstance::socketPath(kName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_EQ(info.st_uid, ::getuid());
}

TEST_F(SingleInstanceTest, MessagesUpToTheBoundArriveLongerOnesAreDropped) {
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    platform::LogCapture log;

    auto fits = connectRaw();
    fits->write(QByteArray(SingleInstance::kMaxMessageBytes, 'a') + "\n");
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0].size(), SingleInstance::kMaxMessageBytes);

    auto tooLong = connectRaw();
    tooLong->write(QByteArray(SingleInstance::kMaxMessageBytes + 1, 'b') + "\nreopen\n");
    ASSERT_TRUE(testsupport::waitUntil([&] { return tooLong->closed(); }));
    auto endless = connectRaw();
    endless->write(QByteArray(SingleInstance::kMaxMessageBytes + 1000, 'c'));
    ASSERT_TRUE(testsupport::waitUntil([&] { return endless->closed(); }));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(log.contains("single instance: dropped a connection: a message is longer than 65536 bytes"));
}

TEST_F(SingleInstanceTest, SlowSenderIsCutOffAfterTwoSeconds) {
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    platform::FakeClock clock;

    auto slow = connectRaw();
    slow->write("reopen\nopen norva");
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));  // the deadline restarted
    clock.advance(1.9);
    slow->write("savers://settings");
    QCoreApplication::processEvents();
    EXPECT_FALSE(slow->closed());

    clock.advance(0.2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return slow->closed(); }));
    EXPECT_THAT(received, ElementsAre("reopen"));
}

TEST_F(SingleInstanceTest, ConnectionFromAnotherUserIsClosedUnread) {
    bool forwarded = false;
    std::vector<qintptr> asked;
    auto first = claim({}, &forwarded, [&](qintptr descriptor) -> std::optional<uid_t> {
        asked.push_back(descriptor);
        return ::getuid() + 1;
    });
    platform::LogCapture log;

    auto stranger = connectRaw();
    stranger->write("reopen\n");
    ASSERT_TRUE(testsupport::waitUntil([&] { return stranger->closed(); }));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_THAT(received, IsEmpty());
    EXPECT_TRUE(log.contains("single instance: dropped a connection: it comes from user " +
                             std::to_string(::getuid() + 1)));
}

TEST_F(SingleInstanceTest, RealPeerCheckReadsThisUser) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(platform::peerUserOfSocket(pair[0]), std::optional<uid_t>(::getuid()));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_EQ(platform::peerUserOfSocket(pair[0]), std::nullopt);
}

TEST_F(SingleInstanceTest, StaleSocketFileIsReplaced) {
    // A socket file nothing listens on, as a crashed copy leaves it.
    const std::string path = SingleInstance::socketPath(kName);
    int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);

    bool forwarded = true;
    auto first = claim({}, &forwarded);
    ASSERT_TRUE(first);
    EXPECT_FALSE(forwarded);
    EXPECT_TRUE(first->isListening());
}

TEST_F(SingleInstanceTest, ListeningSocketOfAnotherServerIsLeftAlone) {
    auto other = UnixSocket::listen(SingleInstance::socketPath(kName));
    ASSERT_TRUE(other) << other.error();

    bool forwarded = false;
    auto claimed = claim({"reopen"}, &forwarded);
    EXPECT_FALSE(claimed);
    EXPECT_TRUE(forwarded);
    pollfd pending{other->get(), POLLIN, 0};
    EXPECT_EQ(::poll(&pending, 1, 1000), 1);
    EXPECT_TRUE(UnixSocket::accept(other->get()).valid());
}

TEST_F(SingleInstanceTest, ReleaseLetsTheNextCopyListen) {
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    first->release();
    EXPECT_FALSE(first->isListening());

    auto next = claim({"reopen"}, &forwarded);
    ASSERT_TRUE(next);
    EXPECT_FALSE(forwarded);
    EXPECT_TRUE(next->isListening());
    EXPECT_THAT(received, IsEmpty());

    // The released copy ending later leaves the next copy's socket alone.
    first.reset();
    EXPECT_FALSE(claim({"reopen"}, &forwarded));
    EXPECT_TRUE(forwarded);
}

}  // namespace
