// The menu-bar item's template icon on the desktop's panel: the colour each source asks for, read
// on a dark (#202020) and a light (#F0F0F0) panel, the tray host's published colours, and the
// desktop's dark preference followed while the item is shown. The desktop's sources are chosen
// once per process (GLib's schemas, the X display), so those cases run in child processes: one
// offscreen with a scratch "color-scheme" key, one on an X display of its own with a stand-in tray
// host that publishes its colours.
#include "platform/gui/PanelLook.h"
#include "platform/gui/StatusItem.h"
#include "platform/gui/TrayColours.h"

#include "tests/platform_gui/DesktopSchemas.h"
#include "tests/platform_gui/QtPrinters.h"
#include "tests/support/ChildTest.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/OwnServers.h"
#include "tests/support/ColourContrast.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::PanelLook;

const QColor kDarkPanel(0x20, 0x20, 0x20);
const QColor kLightPanel(0xF0, 0xF0, 0xF0);
constexpr double kReadableContrast = 3.0;

// The desktop's colour-scheme key as GNOME declares it: an enumeration.
constexpr const char* kColorSchemeSchema = R"(<schemalist>
  <enum id="org.gnome.desktop.GDesktopColorScheme">
    <value nick="default" value="0"/>
    <value nick="prefer-dark" value="1"/>
    <value nick="prefer-light" value="2"/>
  </enum>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="color-scheme" enum="org.gnome.desktop.GDesktopColorScheme"><default>'prefer-light'</default></key>
  </schema>
</schemalist>
)";

using testsupport::contrast;

// A template: a black square with soft edges on a transparent ground.
QIcon squareTemplate() {
    QPixmap picture(22, 22);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(4, 4, 14, 14), 3, 3);
    painter.end();
    return QIcon(picture);
}

// The colours of the icon's fully opaque pixels at 22 px: its strokes without their soft edges.
std::set<QRgb> strokes(const QIcon& icon) {
    const QImage picture = icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) == 255) colours.insert(picture.pixel(x, y));
    return colours;
}

std::string describe(const std::set<QRgb>& colours) {
    std::string text;
    for (QRgb colour : colours) text += QColor::fromRgba(colour).name(QColor::HexArgb).toStdString() + " ";
    return text;
}

}  // namespace

TEST(PanelLook, TheTemplateColourReadsOnThePanelEachSourceDescribes) {
    const QColor lightForeground(0xDC, 0xDC, 0xDC);
    const QColor darkForeground(0x2E, 0x34, 0x36);
    struct Case {
        const char* name;
        PanelLook::Facts facts;
        std::optional<QColor> exactly;
        std::vector<QColor> panels;
    };
    const Case cases[] = {
        {"the tray's light foreground, whatever the desktop prefers", {lightForeground, false}, lightForeground,
         {kDarkPanel}},
        {"the tray's dark foreground", {darkForeground, std::nullopt}, darkForeground, {kLightPanel}},
        {"the desktop prefers dark", {std::nullopt, true}, std::nullopt, {kDarkPanel}},
        {"the desktop prefers light", {std::nullopt, false}, std::nullopt, {kLightPanel}},
        {"nothing known", {std::nullopt, std::nullopt}, std::nullopt, {kDarkPanel, kLightPanel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor colour = PanelLook::templateColour(c.facts);
        if (c.exactly) {
            EXPECT_EQ(colour, *c.exactly);
        }
        for (const QColor& panel : c.panels)
            EXPECT_GE(contrast(colour, panel), kReadableContrast) << panel.name().toStdString();
    }
}

TEST(PanelLook, OnlyAnExplicitPreferenceCounts) {
    const std::vector<std::pair<std::string, std::optional<bool>>> cases{
        {"prefer-dark", true}, {"prefer-light", false}, {"default", std::nullopt},
        {"", std::nullopt},    {"Prefer-Dark", std::nullopt},
    };
    for (const auto& [value, dark] : cases) EXPECT_EQ(PanelLook::prefersDarkFrom(value), dark) << value;
}

TEST(TrayColours, TheForegroundIsTheFirstOfThePublishedColours) {
    const std::vector<std::uint32_t> twelve{0xDCDC, 0x8080, 0x0000, 0xFFFF, 0, 0, 0xFFFF, 0x8000, 0, 0, 0xFFFF, 0};
    struct Case {
        const char* name;
        std::vector<std::uint32_t> values;
        std::optional<QColor> foreground;
    };
    const Case cases[] = {
        {"all four colours", twelve, QColor(0xDC, 0x80, 0x00)},
        {"the foreground alone", {0xFFFF, 0xFFFF, 0xFFFF}, QColor(Qt::white)},
        {"too few values", {0xFFFF, 0xFFFF}, std::nullopt},
        {"none", {}, std::nullopt},
        {"a channel beyond 16 bits", {0x10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::TrayColours::foregroundFrom(c.values), c.foreground) << c.name;
}

TEST(StatusItemLook, TheIconFollowsTheDesktopsDarkPreference) {
    testsupport::ScratchEnvironment scratch;
    const std::string schemas = scratch.root() + "/schemas";
    if (!guitests::compileSchema(schemas, kColorSchemeSchema)) GTEST_SKIP() << "no glib-compile-schemas";
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("StatusItemLookChild.DISABLED_FollowsThePreference",
                                            guitests::onlySchemasIn(scratch.root(), schemas), &output))
        << output.toStdString();
}

TEST(StatusItemLookChild, DISABLED_FollowsThePreference) {
    const QIcon shape = squareTemplate();
    platform::StatusItem item(shape, "Lumora");
    EXPECT_EQ(strokes(item.icon()), std::set<QRgb>{QColor(Qt::black).rgb()}) << describe(strokes(item.icon()));
    EXPECT_EQ(item.icon().pixmap(22, 22).toImage().convertToFormat(QImage::Format_Alpha8),
              shape.pixmap(22, 22).toImage().convertToFormat(QImage::Format_Alpha8))
        << "the template's coverage, soft edges included";

    GSettings* settings = g_settings_new("org.gnome.desktop.interface");
    struct Step {
        const char* scheme;
        QColor panel;
    };
    const Step steps[] = {{"prefer-dark", kDarkPanel}, {"default", kDarkPanel}, {"prefer-light", kLightPanel}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.scheme);
        const std::set<QRgb> before = strokes(item.icon());
        g_settings_set_string(settings, "color-scheme", step.scheme);
        ASSERT_TRUE(testsupport::waitUntil([&] { return strokes(item.icon()) != before; }));
        const std::set<QRgb> now = strokes(item.icon());
        ASSERT_EQ(now.size(), 1u) << describe(now);
        EXPECT_GE(contrast(QColor::fromRgb(*now.begin()), step.panel), kReadableContrast) << describe(now);
        if (std::strcmp(step.scheme, "default") == 0) {
            EXPECT_GE(contrast(QColor::fromRgb(*now.begin()), kLightPanel), kReadableContrast) << describe(now);
        }
    }
    g_object_unref(settings);
}

// The tray host's colours win over the desktop's preference (light here, beside a light-on-dark
// tray). The host owns the screen's tray selection on a display of this test's own.
TEST(StatusItemLook, TheIconTakesTheColoursTheTrayHostPublishes) {
    if (!testsupport::useOwnDisplay()) GTEST_SKIP() << "needs an X display (scripts/with-session.sh)";
    testsupport::ScratchEnvironment scratch;
    const std::string schemas = scratch.root() + "/schemas";
    if (!guitests::compileSchema(schemas, kColorSchemeSchema)) GTEST_SKIP() << "no glib-compile-schemas";
    QProcessEnvironment environment = guitests::onlySchemasIn(scratch.root(), schemas);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("StatusItemLookChild.DISABLED_TrayColoursOnX11", environment, &output))
        << output.toStdString();
}

namespace {

// A tray host that publishes its colours and embeds nothing: an unmapped window that owns the
// screen's tray selection and carries _NET_SYSTEM_TRAY_COLORS, on a connection of its own.
class PublishingTrayHost {
public:
    explicit PublishingTrayHost(const std::vector<std::uint32_t>& colours) {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_)) return;
        auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int skip = 0; skip < screenNumber && roots.rem; ++skip) xcb_screen_next(&roots);
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, roots.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom("_NET_SYSTEM_TRAY_COLORS"),
                            XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(colours.size()), colours.data());
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
        xcb_set_selection_owner(connection_, window, selection, XCB_CURRENT_TIME);
        // A round trip: the selection is owned once the reply is back.
        std::free(xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr));
        window_ = window;
    }
    ~PublishingTrayHost() { xcb_disconnect(connection_); }

    bool isRunning() const { return window_ != XCB_WINDOW_NONE; }

private:
    xcb_atom_t atom(const std::string& name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

}  // namespace

TEST(StatusItemLookChild, DISABLED_TrayColoursOnX11) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_EQ(platform::TrayColours::publishedForeground(), std::nullopt) << "no tray host yet";
    const QColor foreground(0xDC, 0xDC, 0xDC);
    PublishingTrayHost host({0xDCDC, 0xDCDC, 0xDCDC, 0xFFFF, 0x2222, 0x2222, 0xFFFF, 0x7E7E, 0, 0x2222, 0xFFFF, 0x2222});
    ASSERT_TRUE(host.isRunning());

    platform::StatusItem item(squareTemplate(), "Lumora");
    const std::set<QRgb> colours = strokes(item.icon());
    EXPECT_EQ(colours, std::set<QRgb>{foreground.rgb()}) << describe(colours);
    EXPECT_GE(contrast(foreground, kDarkPanel), kReadableContrast);
}
