#pragma once
// The application's own view of its screens: each one's display id, size in points and backing
// scale. The member function is virtual so that tests can stand in a fake.
#include <QSize>

#include <cstdint>
#include <vector>

struct AppScreen {
    std::uint32_t displayId = 0;
    double backingScale = 1.0;
    // In the points the backing scale counts in (Qt's device-independent pixels): backingScale x
    // points is the screen's size in device pixels.
    QSize points;
};

class ApplicationScreens {
public:
    virtual ~ApplicationScreens();

    // The screens in the system's order. Qt's screens belong to the GUI thread: called from any
    // other thread, or without a GUI application, the list is empty.
    virtual std::vector<AppScreen> list() const;
};
