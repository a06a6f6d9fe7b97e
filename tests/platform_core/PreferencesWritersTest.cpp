#include "platform/core/FileLock.h"
#include "platform/core/Files.h"
#include "platform/core/Preferences.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScratchEnvironment.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using Preferences::Host;

namespace {

constexpr const char* kDomain = "com.example.writers";
constexpr int kKeysPerWriter = 200;
constexpr const char* kWriterVariable = "NORVA_TEST_PREFERENCES_WRITER";

// Writes kKeysPerWriter keys "<writer>-<n>" into the domain; true when every write succeeded.
bool writeKeys(const std::string& writer) {
    bool allWritten = true;
    for (int n = 0; n < kKeysPerWriter; ++n)
        allWritten &= Preferences::setValue(writer + "-" + std::to_string(n), PlistNode(n), kDomain, Host::Any);
    return allWritten;
}

// The writers' keys missing from the domain file.
std::vector<std::string> missingKeys(const std::vector<std::string>& writers) {
    std::vector<std::string> missing;
    for (const std::string& writer : writers)
        for (int n = 0; n < kKeysPerWriter; ++n) {
            const std::string key = writer + "-" + std::to_string(n);
            if (Preferences::value(key, kDomain, Host::Any) != PlistNode(n)) missing.push_back(key);
        }
    return missing;
}

TEST(PreferencesWriters, TwoThreadsKeepEachOthersKeys) {
    testsupport::ScratchEnvironment scratch;
    const std::vector<std::string> writers{"main", "pool"};
    bool written[2] = {false, false};
    std::thread pool([&] { written[1] = writeKeys(writers[1]); });
    written[0] = writeKeys(writers[0]);
    pool.join();
    EXPECT_TRUE(written[0] && written[1]);
    EXPECT_EQ(missingKeys(writers), std::vector<std::string>{});
}

// Runs only as a child of the test below: waits for a line on its input, so that both children
// start writing together, then writes its keys.
TEST(PreferencesWriterChild, DISABLED_WritesItsKeys) {
    const char* writer = std::getenv(kWriterVariable);
    ASSERT_NE(writer, nullptr);
    std::string go;
    std::getline(std::cin, go);
    EXPECT_TRUE(writeKeys(writer));
}

TEST(PreferencesWriters, TwoProcessesKeepEachOthersKeys) {
    testsupport::ScratchEnvironment scratch;
    const std::vector<std::string> writers{"first", "second"};
    std::vector<std::unique_ptr<QProcess>> children;
    for (const std::string& writer : writers) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = testsupport::childTestEnvironment();  // the scratch HOME
        environment.insert(kWriterVariable, QString::fromStdString(writer));
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_also_run_disabled_tests", "--gtest_filter=PreferencesWriterChild.*"});
        ASSERT_TRUE(child->waitForStarted());
        children.push_back(std::move(child));
    }
    for (auto& child : children) {
        child->write("go\n");
        ASSERT_TRUE(child->waitForBytesWritten());
    }
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child->readAll());
        EXPECT_EQ(child->exitCode(), 0);
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    EXPECT_EQ(missingKeys(writers), std::vector<std::string>{});
}

TEST(PreferencesWriters, LockFileThatIsALinkIsNotFollowed) {
    testsupport::ScratchEnvironment scratch;
    const std::string path = Preferences::domainPath(kDomain, Host::Any);
    const std::string elsewhere = scratch.root() + "/elsewhere";
    ASSERT_TRUE(Files::createFolders(scratch.home() + "/Library/Preferences"));
    ASSERT_EQ(::symlink(elsewhere.c_str(), FileLock::besideFile(path).c_str()), 0);

    {
        const FileLock lock(FileLock::besideFile(path));
        EXPECT_FALSE(lock.holdsFileLock());
        EXPECT_NE(lock.error().find(FileLock::besideFile(path)), std::string::npos) << lock.error();
    }
    // The write still happens, kept apart from this process's other writers only.
    EXPECT_TRUE(Preferences::setValue("k", PlistNode(1), kDomain, Host::Any));
    EXPECT_EQ(Preferences::value("k", kDomain, Host::Any), PlistNode(1));
    EXPECT_FALSE(Files::exists(elsewhere));
}

}  // namespace
