#pragma once
// What the demo runner measures of this process and of the machine. Any thread.
#include <string>

namespace DemoMeasures {

// User plus system CPU time of this process, in seconds.
double cpuSeconds();

// The process's memory footprint in MiB: its proportional set size, else its resident set size;
// -1 when neither can be read.
double footprintMB();

// The busy percentage the kernel reports for the first graphics card that has one
// ("<drm>/card*/device/gpu_busy_percent"); -1 when none does.
int gpuUtil(const std::string& drmFolder = "/sys/class/drm");

// "<kilobytes> kB" after the label in /proc-style "Label:   value kB" text, in MiB; -1 without it.
double mebibytesOf(const std::string& text, const std::string& label);

}  // namespace DemoMeasures
