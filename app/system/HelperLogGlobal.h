#pragma once
// helperLogGlobal: the process-wide log sink of the idle-time and hot-corner operations, one
// optional function that takes a line of text. Empty at start-up; the start-settings model
// installs it. Lines handed over while it is empty are dropped. Callable from any thread.
#include <functional>
#include <string>

using HelperLogSink = std::function<void(const std::string& line)>;

// Replaces the sink (an empty function clears it).
void installHelperLogGlobal(HelperLogSink sink);

// Hands the line to the sink when one is installed.
void helperLogGlobal(const std::string& line);
