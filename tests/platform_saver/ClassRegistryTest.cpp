#include "platform/saver/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RegistryTestSaver : public platform::ScreenSaverView {
public:
    using ScreenSaverView::ScreenSaverView;
};

class RegistryTestPlainView : public platform::View {
public:
    using View::View;
};

}  // namespace

NORVA_EXPORT_CLASS(RegistryTestSaver)
NORVA_EXPORT_CLASS(RegistryTestPlainView)

namespace {

platform::ClassRegistry& registryOfThisProgram() {
    static const int marker = 0;
    return platform::ClassRegistry::ofObjectContaining(&marker);
}

TEST(ClassRegistry, RecordsWhetherAnExportedClassIsAScreenSaver) {
    const auto* saver = registryOfThisProgram().find("RegistryTestSaver");
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->name(), "RegistryTestSaver");
    EXPECT_TRUE(saver->isScreenSaverView());
    std::unique_ptr<platform::ScreenSaverView> made(saver->createScreenSaverView(QRectF(0, 0, 64, 48), true));
    ASSERT_NE(dynamic_cast<RegistryTestSaver*>(made.get()), nullptr);
    EXPECT_TRUE(made->isPreview());
    EXPECT_EQ(made->frame(), QRectF(0, 0, 64, 48));

    const auto* plain = registryOfThisProgram().find("RegistryTestPlainView");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isScreenSaverView());
    EXPECT_EQ(plain->createScreenSaverView(QRectF(0, 0, 10, 10), false), nullptr);
    std::unique_ptr<platform::View> view(plain->createView(QRectF(0, 0, 10, 10)));
    EXPECT_NE(dynamic_cast<RegistryTestPlainView*>(view.get()), nullptr);

    EXPECT_EQ(registryOfThisProgram().find("NoSuchClass"), nullptr);
}

TEST(ClassRegistry, TheFirstClassOfANameStays) {
    auto& registry = registryOfThisProgram();
    registry.add(platform::RegisteredClass::plainViewClass(
        "RegistryTestSaver", [](const QRectF& frame) -> platform::View* { return new platform::View(frame); }));
    ASSERT_NE(registry.find("RegistryTestSaver"), nullptr);
    EXPECT_TRUE(registry.find("RegistryTestSaver")->isScreenSaverView());
}

}  // namespace
