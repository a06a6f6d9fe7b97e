#pragma once
// What a process has cost so far, read from /proc: CPU seconds and wake-ups.
#include <QDir>
#include <QString>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace benchsupport {

struct ProcessUsage {
    double cpuSeconds = 0;  // utime + stime, in whole clock ticks (10 ms on most systems)
    long wakeUps = 0;       // voluntary context switches of all its threads
};

inline ProcessUsage usageOf(pid_t pid) {
    ProcessUsage usage;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    if (line.rfind(')') == std::string::npos) return usage;
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stoull(field);
        if (index == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    usage.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream status(tasks.filePath(task + QStringLiteral("/status")).toStdString());
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) usage.wakeUps += std::stol(line.substr(24));
    }
    return usage;
}

}  // namespace benchsupport
