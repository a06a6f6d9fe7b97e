#include "shared/NorvaPrefs.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

class NorvaPrefsProbeTest : public ::testing::Test {
protected:
    void SetUp() override { NorvaPrefs::resetProbeForTesting(); }

    std::string sharedProbe() const { return env.sharedFolder() + "/probe.txt"; }

    std::vector<std::string> probeLines() const {
        std::vector<std::string> result;
        for (const auto& line : capture.lines())
            if (line.message.rfind("probe ", 0) == 0) result.push_back(line.message);
        return result;
    }

    // Runs the probe; should it block on the FIFO at `fifo`, a writer that opens and closes it
    // releases the reader, so the test fails instead of hanging.
    void probeWithin(std::chrono::seconds limit, const std::string& fifo) {
        std::promise<void> finished;
        auto done = finished.get_future();
        std::thread worker([&] {
            NorvaPrefs::probeOnce();
            finished.set_value();
        });
        if (done.wait_for(limit) != std::future_status::ready) {
            ADD_FAILURE() << "the probe blocked on " << fifo;
            int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        worker.join();
    }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
};

TEST_F(NorvaPrefsProbeTest, LogsSevenFilesAndThePreferenceOncePerProcess) {
    NorvaPrefs::probeOnce();
    NorvaPrefs::string("effect");  // a second caller, as a second host view would be
    NorvaPrefs::probeOnce();

    const std::string loginHome = platform::Paths::loginHome();
    const std::string system = env.systemRoot();
    const std::vector<std::string> expected{
        "probe " + system + "/Users/Shared/NorvaSavers/probe.txt readable=false content=nil",
        "probe " + loginHome + "/Library/Screen Savers/NorvaSavers.data/probe.txt",
        "probe " + system + "/private/tmp/norvasavers-probe.txt readable=false content=nil",
        "probe " + system + "/private/var/tmp/norvasavers-probe.txt readable=false content=nil",
        "probe " + system + "/Library/Application Support/NorvaSavers/probe.txt readable=false content=nil",
        "probe " + loginHome + "/Library/Application Support/NorvaSavers/probe.txt",
        "probe " + loginHome + "/Library/Caches/norvasavers-probe.txt",
        "probe cfprefs other-domain=nil home=" + env.home(),
    };
    auto lines = probeLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i] << "\n  should begin with\n" << expected[i];
    EXPECT_EQ(capture.lines().back().category, "prefs");
}

TEST_F(NorvaPrefsProbeTest, ShowsWhatEachSystemLocationHolds) {
    const std::string system = env.systemRoot();
    testsupport::writeFile(sharedProbe(), "shared");
    testsupport::writeFile(system + "/private/tmp/norvasavers-probe.txt", "tmp");
    testsupport::writeFile(system + "/private/var/tmp/norvasavers-probe.txt", "var tmp");
    testsupport::writeFile(system + "/Library/Application Support/NorvaSavers/probe.txt", "caf\xc3\xa9");
    ASSERT_TRUE(platform::Preferences::setValue("probeKey", platform::PlistNode("seen"), "com.norvaworks.savers.probe",
                                                platform::Preferences::Host::Any));

    NorvaPrefs::probeOnce();

    auto lines = probeLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "probe " + sharedProbe() + " readable=true content=shared");
    EXPECT_EQ(lines[2], "probe " + system + "/private/tmp/norvasavers-probe.txt readable=true content=tmp");
    EXPECT_EQ(lines[3], "probe " + system + "/private/var/tmp/norvasavers-probe.txt readable=true content=var tmp");
    EXPECT_EQ(lines[4], "probe " + system + "/Library/Application Support/NorvaSavers/probe.txt readable=true "
                                            "content=caf\xc3\xa9");
    EXPECT_EQ(lines[7], "probe cfprefs other-domain=seen home=" + env.home());
}

TEST_F(NorvaPrefsProbeTest, ContentThatCannotBeShownReadsAsNil) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"not UTF-8", "abc\xff\xfe"},
        {"cut in a character", "caf\xc3"},
        {"larger than the probe reads", std::string(64u * 1024u + 1u, 'x')},
    };
    for (const auto& c : cases) {
        NorvaPrefs::resetProbeForTesting();
        capture.clear();
        testsupport::writeFile(sharedProbe(), c.bytes);
        NorvaPrefs::probeOnce();
        ASSERT_FALSE(probeLines().empty()) << c.name;
        EXPECT_EQ(probeLines()[0], "probe " + sharedProbe() + " readable=true content=nil") << c.name;
    }
}

TEST_F(NorvaPrefsProbeTest, AFifoInPlaceOfAProbeFileNeitherBlocksNorShowsContent) {
    platform::Files::createFolders(env.sharedFolder());
    ASSERT_EQ(::mkfifo(sharedProbe().c_str(), 0644), 0);

    probeWithin(std::chrono::seconds(5), sharedProbe());

    ASSERT_FALSE(probeLines().empty());
    EXPECT_EQ(probeLines()[0], "probe " + sharedProbe() + " readable=true content=nil");
}

TEST_F(NorvaPrefsProbeTest, PreferenceOfAnotherKindShowsItsText) {
    ASSERT_TRUE(platform::Preferences::setValue("probeKey", platform::PlistNode(true), "com.norvaworks.savers.probe",
                                                platform::Preferences::Host::Any));
    NorvaPrefs::probeOnce();
    EXPECT_EQ(probeLines().back(), "probe cfprefs other-domain=true home=" + env.home());
}

}  // namespace
