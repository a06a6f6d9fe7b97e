// Reading a key of the desktop's settings only when the desktop has it with the type asked for: a
// scratch schema in a child process (GLib picks its schemas once per process).
#include "platform/gui/DesktopSettingKey.h"

#include "tests/platform_gui/DesktopSchemas.h"
#include "tests/support/ChildTest.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kTestSchema = R"(<schemalist>
  <schema id="com.norvaworks.test.desktop" path="/com/norvaworks/test/desktop/">
    <key name="flag" type="b"><default>true</default></key>
    <key name="word" type="s"><default>'hello'</default></key>
  </schema>
</schemalist>
)";

}  // namespace

TEST(DesktopSettingKey, OnlyAKeyOfTheTypeAskedForIsFound) {
    testsupport::ScratchEnvironment scratch;
    const std::string schemas = scratch.root() + "/schemas";
    if (!guitests::compileSchema(schemas, kTestSchema)) GTEST_SKIP() << "no glib-compile-schemas";
    QString output;
    EXPECT_TRUE(testsupport::runTestInChild("DesktopSettingKeyChild.DISABLED_Types",
                                            guitests::onlySchemasIn(scratch.root(), schemas), &output))
        << output.toStdString();
}

TEST(DesktopSettingKeyChild, DISABLED_Types) {
    using platform::DesktopSettingKey;
    using Type = DesktopSettingKey::Type;
    struct Case {
        const char* schema;
        const char* key;
        Type type;
        bool found;
    };
    const Case cases[] = {
        {"com.norvaworks.test.desktop", "flag", Type::boolean, true},
        {"com.norvaworks.test.desktop", "word", Type::string, true},
        {"com.norvaworks.test.desktop", "flag", Type::string, false},
        {"com.norvaworks.test.desktop", "word", Type::boolean, false},
        {"com.norvaworks.test.desktop", "missing", Type::boolean, false},
        {"com.norvaworks.test.absent", "flag", Type::boolean, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopSettingKey::find(c.schema, c.key, c.type) != nullptr, c.found) << c.schema << " " << c.key;
    EXPECT_TRUE(DesktopSettingKey::find("com.norvaworks.test.desktop", "flag", Type::boolean)->boolValue());
    EXPECT_EQ(DesktopSettingKey::find("com.norvaworks.test.desktop", "word", Type::string)->stringValue(), "hello");
}
