#pragma once
// A forked process of another user (nobody, uid 65534) that does one job for a test, as the
// strangers OtherUserListener and OtherUserFileLock do theirs: it holds none of the test's
// descriptors but its two pipes, becomes that user, sets its job up and reports whether it could,
// then does the job until the test closes its stop pipe. Only root may start a process as another
// user: elsewhere it reports that it could not start.
#include <sys/types.h>

#include <string>

namespace testsupport {

class OtherUserProcess {
public:
    static constexpr uid_t kUser = 65534;

    // The job, run in the forked child once it is that user, with only system calls from there on:
    // it sets itself up, calls reportStarted or failStart, then works until `stop` reads its end,
    // writing what it has to tell on `report`.
    using Job = void (*)(const void* context, int stop, int report);
    static void reportStarted(int report);
    [[noreturn]] static void failStart(int report, int error);

    OtherUserProcess() = default;
    ~OtherUserProcess() { end(); }
    OtherUserProcess(const OtherUserProcess&) = delete;
    OtherUserProcess& operator=(const OtherUserProcess&) = delete;

    // Forks the child to do `job` with `context`, once. Empty once the job has started; otherwise
    // why it has not: "the <role> of user 65534 did not start", "user 65534 cannot <task>: <reason>".
    std::string start(Job job, const void* context, const std::string& role, const std::string& task);

    // Where the job's writes after its start arrive; -1 before the start and after the end.
    int report() const { return report_; }
    // Tells the job to end.
    void stop();
    // Tells the job to end, closes its report and ends its process (killed if it hung), reaped.
    void end();

private:
    pid_t pid_ = -1;
    int stop_ = -1;    // closing it tells the job to end
    int report_ = -1;  // the job's start status, then what it has to tell
};

// Whether `fd` has something to read (or its end) within 30 seconds; only system calls, so a
// forked child may ask too.
bool readableSoon(int fd);

}  // namespace testsupport
