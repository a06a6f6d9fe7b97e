// The desktop's animation switch read through GSettings. GLib picks its schemas and settings
// store once per process, so each case runs in a child process: one with a scratch schema of the
// desktop's interface settings in memory, one with no schema at all.
#include "platform/gui/DesktopMotion.h"

#include "tests/platform_gui/DesktopSchemas.h"
#include "tests/support/ChildTest.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

constexpr const char* kInterfaceSchema = R"(<schemalist>
  <schema id="org.gnome.desktop.interface" path="/org/gnome/desktop/interface/">
    <key name="enable-animations" type="b"><default>true</default></key>
  </schema>
</schemalist>
)";

}  // namespace

TEST(DesktopMotion, FollowsTheDesktopsAnimationSwitchWhenItsSchemaIsInstalled) {
    testsupport::ScratchEnvironment scratch;
    const std::string schemas = scratch.root() + "/schemas";
    if (!guitests::compileSchema(schemas, kInterfaceSchema)) GTEST_SKIP() << "no glib-compile-schemas";
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("DesktopMotionChild.DISABLED_FollowsTheSwitch",
                                            guitests::onlySchemasIn(scratch.root(), schemas), &output))
        << output.toStdString();
}

TEST(DesktopMotionChild, DISABLED_FollowsTheSwitch) {
    const auto desktop = platform::desktopMotion();
    int changes = 0;
    QObject::connect(desktop.get(), &platform::DesktopMotion::changed, [&] { ++changes; });
    EXPECT_FALSE(desktop->reducesMotion()) << "animations are on by default";

    GSettings* settings = g_settings_new("org.gnome.desktop.interface");
    g_settings_set_boolean(settings, "enable-animations", FALSE);
    EXPECT_TRUE(testsupport::waitUntil([&] { return changes == 1; }));
    EXPECT_TRUE(desktop->reducesMotion());
    g_settings_set_boolean(settings, "enable-animations", TRUE);
    EXPECT_TRUE(testsupport::waitUntil([&] { return changes == 2; }));
    EXPECT_FALSE(desktop->reducesMotion());
    g_object_unref(settings);
}

TEST(DesktopMotion, ADesktopWithoutTheSchemaNeverReducesMotion) {
    testsupport::ScratchEnvironment scratch;
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("DesktopMotionChild.DISABLED_NoSchema",
                                            guitests::onlySchemasIn(scratch.root(), ""), &output))
        << output.toStdString();
}

TEST(DesktopMotionChild, DISABLED_NoSchema) {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE) : nullptr;
    ASSERT_EQ(schema, nullptr) << "the child sees no installed schema";
    EXPECT_FALSE(platform::desktopMotion()->reducesMotion());
}
