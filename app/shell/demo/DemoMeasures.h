#pragma once
// What the demo runner measures of this process and of the machine. Any thread.
#include <string>

namespace DemoMeasures {

// User plus system CPU time of this process, in seconds.
double cpuSeconds();

// Shares of a core over less time than this are noise (a few microseconds of clock against a
// whole scheduler tick of CPU time) and count as 0.
inline constexpr double kShortestCpuShareSeconds = 0.001;

// The share of one core, in percent, that `cpuSpent` seconds of CPU time make of `elapsed` seconds;
// 0 below kShortestCpuShareSeconds of elapsed time.
double cpuPercent(double cpuSpent, double elapsed);

// The process's memory footprint in MiB: its proportional set size, else its resident set size;
// -1 when neither can be read.
double footprintMB();

// The busy percentage the kernel reports for the first graphics card that has one
// ("<drm>/card*/device/gpu_busy_percent"); -1 when none does.
int gpuUtil(const std::string& drmFolder = "/sys/class/drm");

// "<kilobytes> kB" after the label in /proc-style "Label:   value kB" text, in MiB; -1 without it.
double mebibytesOf(const std::string& text, const std::string& label);

}  // namespace DemoMeasures
