#pragma once
// The content of the About window: the app's icon, name and version line, the brand credit with
// its logo, the maker credit and, when the bundle has one, the copyright line, in one centred
// column 320 wide. Dragging its background moves the window.
#include <QWidget>

#include <string>

class AboutCredit;
class QFrame;
class QLabel;

// The texts of the main bundle's Info.plist the window shows; a missing entry, or one that is not
// a string, is the empty text.
struct AboutInfo {
    std::string version;    // "CFBundleShortVersionString"
    std::string build;      // "CFBundleVersion"
    std::string copyright;  // "NSHumanReadableCopyright"

    static AboutInfo fromMainBundle();
};

class AboutView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 320;

    explicit AboutView(const AboutInfo& info = AboutInfo::fromMainBundle(), QWidget* parent = nullptr);

    // "Version <version> (<build>)", "Version <version>" without a build, empty without a version.
    static QString versionLine(const AboutInfo& info);

    QLabel* versionLabel() const { return version_; }
    // Null when the bundle has no copyright text.
    QLabel* copyrightLabel() const { return copyright_; }
    AboutCredit* brandCredit() const { return brand_; }
    AboutCredit* makerCredit() const { return maker_; }

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void applyColors();

    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QFrame* divider_ = nullptr;
    AboutCredit* brand_ = nullptr;
    AboutCredit* maker_ = nullptr;
};
