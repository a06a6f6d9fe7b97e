#include "platform/system/SingleInstance.h"

#include "platform/core/Clock.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/UserRuntimeFolder.h"
#include "platform/system/UnixSocket.h"
#include "tests/platform_system/ChildProcess.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OtherUserListener.h"
#include "tests/support/AppEnvironment.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScratchEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

using platform::SingleInstance;
namespace UnixSocket = platform::UnixSocket;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

constexpr const char* kName = "com.norvaworks.savers.test-instance";
constexpr const char* kForwardedUrl = "open norvasavers://settings";

// How many lines of the log hold `part`.
std::size_t linesHolding(const platform::LogCapture& log, const std::string& part) {
    const std::vector<std::string> messages = log.messages();
    return std::count_if(messages.begin(), messages.end(),
                         [&](const std::string& message) { return message.find(part) != std::string::npos; });
}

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
                                          SingleInstance::Seams seams = {}) {
        auto instance = SingleInstance::claimOrForward(kName, messages, forwarded, std::move(seams));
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

TEST_F(SingleInstanceTest, SlowAndSilentSendersAreCutOffAfterTwoSeconds) {
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    platform::FakeClock clock;

    auto slow = connectRaw();
    slow->write("reopen\nopen norva");
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));  // the deadline restarted
    clock.advance(1.0);
    auto silent = connectRaw();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->connectionCount() == 2; }));
    slow->write("savers://settings");
    clock.advance(0.9);
    EXPECT_FALSE(slow->closed());

    clock.advance(0.2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return slow->closed(); }));
    EXPECT_FALSE(silent->closed()) << "it was accepted a second later";
    clock.advance(0.8);
    EXPECT_FALSE(silent->closed());
    clock.advance(0.2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return silent->closed(); }));
    EXPECT_THAT(received, ElementsAre("reopen"));
    EXPECT_EQ(first->connectionCount(), 0u);
}

TEST_F(SingleInstanceTest, ConnectionFromAnotherUserIsClosedUnread) {
    bool forwarded = false;
    std::vector<qintptr> asked;
    auto first = claim({}, &forwarded, {.peerUser = [&](qintptr descriptor) -> std::optional<uid_t> {
                                            asked.push_back(descriptor);
                                            return ::getuid() + 1;
                                        },
                                        .accept = {}});
    platform::LogCapture log;

    auto stranger = connectRaw();
    stranger->write("reopen\n");
    ASSERT_TRUE(testsupport::waitUntil([&] { return stranger->closed(); }));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_THAT(received, IsEmpty());
    EXPECT_TRUE(log.contains("single instance: dropped a connection: it comes from user " +
                             std::to_string(::getuid() + 1)));
}

TEST_F(SingleInstanceTest, RealPeerCheckReadsThisProcess) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const std::optional<UnixSocket::Peer> peer = UnixSocket::peerOf(pair[0]);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->user, ::getuid());
    EXPECT_EQ(peer->pid, ::getpid());
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(UnixSocket::peerOf(pair[0]));
}

// No runtime folder, and a temporary folder that every user may write in (mode 1777, as /tmp is),
// where a process of another user can take names first.
class SingleInstanceInSharedTemporaryFolder : public SingleInstanceTest {
protected:
    void SetUp() override {
        if (::getuid() != 0) GTEST_SKIP() << "only root can act as another user here";
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    }

    std::string inShared(const std::string& name) const { return shared.path().toStdString() + "/" + name; }
    std::string privateFolder() const { return inShared("norva-" + std::to_string(::getuid())); }
    // The socket's name right in the temporary folder, where anyone may take it first.
    std::string bareTemporarySocket() const { return inShared(kName + ("-" + std::to_string(::getuid()))); }

    QTemporaryDir shared;
    platform::Env::ScopedOverride temporaryFolder{"TMPDIR", shared.path().toStdString()};
    platform::Env::ScopedOverride noRuntimeFolder{"XDG_RUNTIME_DIR", std::nullopt};
};

TEST_F(SingleInstanceInSharedTemporaryFolder, ListensInTheUsersOwnFolderAndAStrangerAtTheBareNameGetsNothing) {
    testsupport::OtherUserListener stranger(bareTemporarySocket());
    ASSERT_EQ(stranger.failure(), "");

    bool forwarded = true;
    auto instance = claim({"open norvasavers://set?dim=40"}, &forwarded);
    EXPECT_EQ(stranger.stopAndTakeReceived(), "");
    EXPECT_FALSE(forwarded);
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->isListening()) << "this launch is the running copy";
    EXPECT_EQ(SingleInstance::socketPath(kName), privateFolder() + "/" + kName + "-" + std::to_string(::getuid()));
    struct stat folder {};
    ASSERT_EQ(::lstat(privateFolder().c_str(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    EXPECT_EQ(folder.st_uid, ::getuid());

    // A later launch finds it in that folder.
    EXPECT_FALSE(claim({"reopen"}, &forwarded));
    EXPECT_TRUE(forwarded);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !received.empty(); }));
    EXPECT_THAT(received, ElementsAre("reopen"));
}

TEST_F(SingleInstanceInSharedTemporaryFolder, AListenerOfAnotherUserIsHandedNothingAndThisCopyRunsOnItsOwn) {
    // A stranger listens at the socket's very path, put there while the runtime folder was open to
    // everyone.
    const std::string runtime = inShared("runtime");
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(runtime.c_str(), 01777), 0);
    const platform::Env::ScopedOverride sharedRuntime("XDG_RUNTIME_DIR", runtime);
    const std::string path = runtime + "/" + kName + "-" + std::to_string(::getuid());
    testsupport::OtherUserListener stranger(path);
    ASSERT_EQ(stranger.failure(), "");
    ASSERT_EQ(::chmod(runtime.c_str(), 0700), 0);
    ASSERT_EQ(SingleInstance::socketPath(kName), path);
    platform::LogCapture log;

    bool forwarded = true;
    auto instance = claim({"open norvasavers://set?dim=40"}, &forwarded);
    EXPECT_EQ(stranger.stopAndTakeReceived(), "");
    EXPECT_FALSE(forwarded);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->isListening());
    EXPECT_THAT(log.messages(), ElementsAre("single instance: " + path + " is held by user 65534, not by this user; "
                                            "nothing was handed to it and this copy runs without listening"));
}

// Runs only as the child of the test below, in the environment it is given there, where no place
// for a runtime folder can serve. Prints what it logged, a line each, for the parent to read.
TEST(SingleInstanceWithoutRuntimeFolderChild, DISABLED_RunsWithoutListening) {
    platform::LogCapture log;
    bool forwarded = true;
    auto instance = SingleInstance::claimOrForward(kName, {"reopen"}, &forwarded);
    ASSERT_TRUE(instance);
    EXPECT_FALSE(forwarded);
    EXPECT_FALSE(instance->isListening());
    EXPECT_EQ(SingleInstance::socketPath(kName), "");
    for (const std::string& message : log.messages()) std::printf("logged: %s\n", message.c_str());
}

// No folder of the user's own in any place (the temporary folder's name taken by another user, a
// link at the cache home's): a copy neither forwards nor listens, and one line says why.
TEST_F(SingleInstanceInSharedTemporaryFolder, WithoutAFolderOfItsOwnACopyRunsWithoutListeningAndSaysWhy) {
    constexpr uid_t kOther = testsupport::OtherUserListener::kUser;
    ASSERT_EQ(::mkdir(privateFolder().c_str(), 0700), 0);
    ASSERT_EQ(::chown(privateFolder().c_str(), kOther, kOther), 0);
    const std::string cacheHome = inShared("cache");
    const std::string cacheFolder = cacheHome + "/norva-" + std::to_string(::getuid());
    ASSERT_EQ(::mkdir(cacheHome.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(privateFolder().c_str(), cacheFolder.c_str()), 0);

    QProcessEnvironment environment = testsupport::childTestEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), shared.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(cacheHome));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=SingleInstanceWithoutRuntimeFolderChild.*"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    EXPECT_THAT(output, HasSubstr("[  PASSED  ] 1 test"));
    const std::string sessionFolder =
        platform::Env::get(platform::UserRuntimeFolder::kSessionFoldersVariable).value_or("") + "/" +
        std::to_string(::getuid());
    EXPECT_THAT(output, HasSubstr("logged: single instance: no runtime folder of this user's own: $XDG_RUNTIME_DIR "
                                  "is not set; there is no folder " + sessionFolder + "; cannot use the folder " +
                                  privateFolder() + ": it belongs to user "
                                  "65534; cannot use the folder " + cacheFolder + ": it is a symbolic link; this copy "
                                  "runs without listening\n"));
    EXPECT_EQ(output.find("logged: "), output.rfind("logged: ")) << output;
    EXPECT_THAT(platform::Files::listFolder(privateFolder()), IsEmpty()) << "nothing was made in it";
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

TEST_F(SingleInstanceTest, MessagesFollowTheOrderTheirConnectionsWereAccepted) {
    platform::FakeClock clock;  // no deadline passes while the test runs
    bool forwarded = false;
    auto first = claim({}, &forwarded);

    auto earlier = connectRaw();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->connectionCount() == 1; }));
    auto later = connectRaw();
    later->write("open norvasavers://set?n=3\n");
    later.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->connectionCount() == 2; }));
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_THAT(received, IsEmpty()) << "a later connection's message waits for the earlier connection";

    earlier->write("open norvasavers://set?n=1\nopen norvasavers://set?n=2\n");
    earlier.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 3; }));
    EXPECT_THAT(received, ElementsAre("open norvasavers://set?n=1", "open norvasavers://set?n=2",
                                      "open norvasavers://set?n=3"));
    EXPECT_EQ(first->connectionCount(), 0u);
}

TEST_F(SingleInstanceTest, BytesThatWaitedWhileTheMainThreadWasBusyOutliveTheDeadline) {
    platform::FakeClock clock;
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    platform::LogCapture log;

    auto busy = connectRaw();
    auto waiting = connectRaw();
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->connectionCount() == 2; }));
    // The first message keeps the main thread three deadlines long; the other copy sends meanwhile.
    QObject::connect(first.get(), &SingleInstance::messageReceived, [&](const QByteArray& message) {
        if (message != "reopen") return;
        waiting->write(QByteArray(kForwardedUrl) + "\n");
        waiting.reset();
        clock.advance(3 * SingleInstance::kMessageDeadlineSeconds);
    });
    busy->write("reopen\n");
    busy.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 2; }));
    EXPECT_THAT(received, ElementsAre("reopen", kForwardedUrl));
    EXPECT_EQ(linesHolding(log, "dropped a connection"), 0u);
}

TEST_F(SingleInstanceTest, AtTheCapLaterConnectionsWaitInTheQueueAndNoneIsClosedToMakeRoom) {
    constexpr std::size_t kCap = SingleInstance::kMaxConnections;
    constexpr std::size_t kLate = 8;
    platform::FakeClock clock;
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    platform::LogCapture log;

    std::vector<std::unique_ptr<RawClient>> taken;
    for (std::size_t n = 0; n < kCap; ++n) taken.push_back(connectRaw());
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->connectionCount() == kCap; }));
    taken[0]->write("reopen\nopen norva");
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));

    // Later copies connect, send their URL and end, as launches do.
    std::vector<std::string> expected{"reopen"};
    for (std::size_t n = 0; n < kLate; ++n) {
        expected.push_back("open norvasavers://set?late=" + std::to_string(n));
        connectRaw()->write(QByteArray::fromStdString(expected.back() + "\n"));
    }
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(first->connectionCount(), kCap);
    for (std::size_t n = 0; n < kCap; ++n) EXPECT_FALSE(taken[n]->closed()) << "taken " << n;
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(linesHolding(log, "single instance: more than 32 connections at once on " +
                                    SingleInstance::socketPath(kName) + "; the others wait until one of these is done"),
              1u);

    // Those taken send nothing more: their deadline ends them and makes room for the waiting ones.
    clock.advance(SingleInstance::kMessageDeadlineSeconds);
    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == expected.size(); }));
    EXPECT_EQ(received, expected);
    for (std::size_t n = 0; n < kCap; ++n) EXPECT_TRUE(taken[n]->closed()) << "taken " << n;
    EXPECT_EQ(first->connectionCount(), 0u);
}

TEST_F(SingleInstanceTest, LaunchesThatArriveWhileTheMainThreadIsBusyAllGetThroughInOrder) {
    constexpr int kLaunches = 40;
    constexpr int kArgumentUrls = 1000;
    platform::FakeClock clock;
    bool forwarded = false;
    auto first = claim({}, &forwarded);
    platform::LogCapture log;

    // The first launch hands over 1,000 URLs in its arguments, each later one a single URL.
    std::vector<QStringList> launches;
    std::vector<std::string> expected{"reopen"};
    for (int launch = 0; launch < kLaunches; ++launch) {
        QStringList arguments{QString::fromLatin1(kName)};
        for (int url = 0; url < (launch == 0 ? kArgumentUrls : 1); ++url) {
            expected.push_back("norvasavers://set?launch" + std::to_string(launch) + "=" + std::to_string(url));
            arguments << QString::fromStdString(expected.back());
        }
        launches.push_back(arguments);
    }
    // The first message holds the main thread while every launch runs to its end; each later one
    // takes 12 ms of the layer's time, as on a loaded machine.
    bool launched = false;
    QObject::connect(first.get(), &SingleInstance::messageReceived, [&](const QByteArray&) {
        if (launched) return clock.advance(0.012);
        launched = true;
        for (const QStringList& arguments : launches) {
            QProcess launch;
            launch.setProcessEnvironment(testsupport::environmentSeenHere());  // with this test's runtime folder
            launch.start(QStringLiteral(NORVA_FORWARDING_LAUNCH), arguments);
            EXPECT_TRUE(launch.waitForFinished(-1) && launch.exitCode() == 0);
        }
    });
    connectRaw()->write("reopen\n");

    ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() >= expected.size(); }, 60000))
        << received.size() << " of " << expected.size() << " messages arrived";
    const auto differ = std::mismatch(received.begin(), received.end(), expected.begin(), expected.end());
    EXPECT_TRUE(differ.first == received.end())
        << "message " << differ.first - received.begin() << ": " << *differ.first;
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_EQ(linesHolding(log, "dropped a connection"), 0u);
}

TEST_F(SingleInstanceTest, FailingAcceptPausesInsteadOfRetryingAtOnce) {
    for (const int failure : {EMFILE, ENFILE, ENOMEM}) {
        SCOPED_TRACE(std::strerror(failure));
        received.clear();
        platform::FakeClock clock;
        platform::LogCapture log;
        int calls = 0;
        bool failing = true;
        bool forwarded = false;
        auto first = claim({}, &forwarded, {.peerUser = {}, .accept = [&](int listener) {
                                               ++calls;
                                               if (!failing) return UnixSocket::accept(listener);
                                               errno = failure;
                                               return platform::UniqueFd();
                                           }});
        auto client = connectRaw();
        client->write("reopen\n");
        ASSERT_TRUE(testsupport::waitUntil([&] { return calls > 0; }));
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1) << "the pending connection is not retried before the pause ends";

        clock.advance(SingleInstance::kAcceptPauseSeconds * 0.9);
        EXPECT_EQ(calls, 1);
        clock.advance(SingleInstance::kAcceptPauseSeconds * 0.2);
        EXPECT_EQ(calls, 2);  // failed again: another pause, no second log line
        failing = false;
        clock.advance(SingleInstance::kAcceptPauseSeconds);
        ASSERT_TRUE(testsupport::waitUntil([&] { return received.size() == 1; }));
        EXPECT_EQ(received[0], "reopen");
        EXPECT_EQ(linesHolding(log, "single instance: cannot accept a connection on " +
                                        SingleInstance::socketPath(kName) + ": " + std::strerror(failure)),
                  1u);
    }
}

// The most connections a listening socket queues (net.core.somaxconn); nothing when unreadable.
std::optional<long> somaxconn() {
    const std::optional<std::string> text = platform::Files::readBounded("/proc/sys/net/core/somaxconn");
    if (!text) return std::nullopt;
    try {
        return std::stol(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

constexpr std::size_t kFloodConnections = 2000;
constexpr rlim_t kChildDescriptorLimit = 1024;

// The file the flood test's parent makes once its connections are open and its URL is sent.
std::string floodInPlaceFlag() { return platform::Env::get("XDG_RUNTIME_DIR").value_or("") + "/flood-in-place"; }

// Runs only as the child of the flood test below: listens with at most 1,024 descriptors while its
// parent opens 2,000 connections and holds them, then forwards a URL. Once all that is in place,
// time passes for it in steps of a message deadline, each ending the silent connections taken.
TEST(SingleInstanceFloodChild, DISABLED_ListensUnderTheDescriptorLimit) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = kChildDescriptorLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    platform::LogCapture log;
    platform::FakeClock clock;

    std::size_t calls = 0;
    std::size_t mostOpen = 0;
    SingleInstance* listening = nullptr;
    bool forwarded = true;
    auto instance = SingleInstance::claimOrForward(kName, {}, &forwarded, {.peerUser = {}, .accept = [&](int listener) {
                                                       ++calls;
                                                       mostOpen = std::max(mostOpen, listening->connectionCount());
                                                       return UnixSocket::accept(listener);
                                                   }});
    ASSERT_TRUE(instance && instance->isListening());
    ASSERT_FALSE(forwarded);
    listening = instance.get();
    std::vector<std::string> received;
    QObject::connect(instance.get(), &SingleInstance::messageReceived,
                     [&](const QByteArray& message) { received.push_back(message.toStdString()); });

    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (platform::Files::exists(floodInPlaceFlag())) clock.advance(SingleInstance::kMessageDeadlineSeconds);
        return !received.empty();
    }, 60000));
    EXPECT_THAT(received, ElementsAre(kForwardedUrl));
    EXPECT_LE(mostOpen, SingleInstance::kMaxConnections);
    // Each turn of the event loop accepts what is pending and then finds nothing: at most two
    // calls per connection, where a listener that retries a failing accept makes thousands.
    EXPECT_LE(calls, 2 * (kFloodConnections + 1));
    EXPECT_EQ(linesHolding(log, "cannot accept"), 0u) << "descriptors ran out";
}

TEST_F(SingleInstanceTest, FloodUnderADescriptorLimitLeavesRoomForAForward) {
    // The listener takes at most 32 at once: the rest waits in the socket's queue.
    const std::optional<long> queue = somaxconn();
    if (queue && *queue < static_cast<long>(kFloodConnections + 1))
        GTEST_SKIP() << "a listening socket queues at most " << *queue << " connections here";
    // This process holds the flood's end of every connection.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlim_t needed = kFloodConnections + 256;
    if (limit.rlim_cur < needed) {
        if (limit.rlim_max < needed) GTEST_SKIP() << "this process may not hold " << needed << " descriptors";
        limit.rlim_cur = needed;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    }

    QProcess child;
    child.setProcessEnvironment(testsupport::childTestEnvironment());  // with this test's XDG_RUNTIME_DIR
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=SingleInstanceFloodChild.*"});
    ASSERT_TRUE(child.waitForStarted());
    const std::string path = SingleInstance::socketPath(kName);
    std::vector<platform::UniqueFd> held;
    ASSERT_TRUE(systemtests::eventually(30, [&] {
        if (platform::UniqueFd socket = UnixSocket::connect(path, 1.0)) held.push_back(std::move(socket));
        return !held.empty();
    }));
    while (held.size() < kFloodConnections) {
        platform::UniqueFd socket = UnixSocket::connect(path, 1.0);
        ASSERT_TRUE(socket.valid()) << "connection " << held.size() << ": " << std::strerror(errno);
        held.push_back(std::move(socket));
    }

    bool forwarded = false;
    EXPECT_FALSE(SingleInstance::claimOrForward(kName, {kForwardedUrl}, &forwarded));
    EXPECT_TRUE(forwarded);
    testsupport::writeFile(floodInPlaceFlag(), "");
    ASSERT_TRUE(child.waitForFinished(60000));
    const std::string output = QString::fromLocal8Bit(child.readAll()).toStdString();
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_THAT(output, HasSubstr("[  PASSED  ] 1 test"));
}

}  // namespace
