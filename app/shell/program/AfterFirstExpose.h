#pragma once
// Work that the launch holds back until its first window is on screen: it runs once, through the
// main queue, after the window's first expose (the window system has mapped it and asks for its
// first picture), so that nothing it does delays that picture. With no window it runs on the next
// turn of the main queue; a window that is never exposed (hidden at once, no window system) lets it
// run at the latest kLatestSeconds after the call. Main thread only.
#include <QWidget>

#include <functional>

namespace AfterFirstExpose {

inline constexpr double kLatestSeconds = 1.0;

// `owner` holds the work weakly: once it is destroyed the work never runs.
void run(QWidget* window, const QObject* owner, std::function<void()> work);

}  // namespace AfterFirstExpose
