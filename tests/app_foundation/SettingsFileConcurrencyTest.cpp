#include "app/foundation/NorvaSettingsFile.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace {

// Two processes rewrite the file as fast as they can while this one keeps reading it: updates may
// be lost (the last writer wins), but no reader ever sees a torn file and no temporary file stays.
TEST(SettingsFileConcurrencyTest, WritersInTwoProcessesNeverTearTheFile) {
    testsupport::ScratchEnvironment env;
    const std::string path = env.sharedFolder() + "/settings.json";
    ASSERT_TRUE(NorvaSettingsFile::write({{"effect", platform::Value("shuffle")}}));

    constexpr int kSetsPerWriter = 200;
    std::vector<pid_t> writers;
    for (const char* key : {"writerA", "writerB"}) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool allWritten = true;
            for (int i = 0; i < kSetsPerWriter; ++i) allWritten &= NorvaSettingsFile::set(key, i);
            std::_Exit(allWritten ? 0 : 1);
        }
        writers.push_back(pid);
    }

    int reads = 0;
    int torn = 0;
    std::map<pid_t, int> exitStatus;
    while (exitStatus.size() < writers.size()) {
        auto text = platform::Files::readBounded(path);
        ++reads;
        if (!text || !platform::Json::parseObject(*text)) ++torn;
        for (pid_t pid : writers) {
            int status = 0;
            if (!exitStatus.contains(pid) && ::waitpid(pid, &status, WNOHANG) == pid) exitStatus[pid] = status;
        }
    }
    for (const auto& [pid, status] : exitStatus)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a set fail";
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 1);

    auto final = platform::Json::parseObject(testsupport::readFile(path));
    ASSERT_TRUE(final.has_value());
    EXPECT_EQ(final->at("effect"), platform::Value("shuffle"));
    // The last write of either writer is its final value, kept by the file.
    auto last = platform::Value(kSetsPerWriter - 1);
    EXPECT_TRUE((final->contains("writerA") && final->at("writerA") == last) ||
                (final->contains("writerB") && final->at("writerB") == last));
    EXPECT_EQ(platform::Files::listFolder(env.sharedFolder()), std::vector<std::string>{"settings.json"});
}

}  // namespace
