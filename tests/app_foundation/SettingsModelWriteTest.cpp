// The model's writes: what reaches the settings file, the rounding of setDouble, which writes call
// onChange, and the order of the change announcements.
#include "app/foundation/SettingsModel.h"

#include "app/foundation/NorvaSettingsFile.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <limits>
#include <memory>

namespace {

using platform::Dictionary;
using platform::Value;

EffectInfo effectWithOptions(std::vector<std::string> keys) {
    EffectInfo info;
    info.id = "com.norvaworks.savers.effect.sample";
    info.name = "Sample";
    for (auto& key : keys) info.options.push_back(EffectOption{std::move(key), EffectOption::Kind::toggle(), {}});
    return info;
}

class SettingsModelWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = std::make_unique<SettingsModel>();
        model->onChange = [this] { events.push_back("onChange"); };
    }

    std::string settingsPath() const { return env.sharedFolder() + "/settings.json"; }

    testsupport::ScratchEnvironment env;
    platform::LogCapture capture;
    std::unique_ptr<SettingsModel> model;
    std::vector<std::string> events;
};

TEST_F(SettingsModelWriteTest, SetDoubleStoresOneDecimalWithHalvesAwayFromZero) {
    const std::vector<std::tuple<double, double, std::string>> cases{
        {0.35, 0.4, "0.4"},   {-0.25, -0.3, "-0.3"}, {0.25, 0.3, "0.3"},    {-0.35, -0.4, "-0.4"},
        {0.05, 0.1, "0.1"},   {12.34, 12.3, "12.3"}, {12.36, 12.4, "12.4"}, {99.95, 100.0, "100.0"},
        {50, 50.0, "50.0"},   {0.04, 0.0, "0.0"},    {100000, 100000.0, "100000.0"},
        {1e15, 1e15, "1000000000000000.0"},          {1e16, 1e16, "1e+16"},
    };
    for (const auto& [given, stored, logged] : cases) {
        capture.clear();
        model->setDouble("dim", given);
        const Value expected(stored);
        EXPECT_EQ(NorvaSettingsFile::read().at("dim"), expected) << given;
        EXPECT_EQ(model->values().at("dim"), expected) << given;
        EXPECT_EQ(capture.messages(), std::vector<std::string>{"helper set dim=" + logged}) << given;
    }
}

TEST_F(SettingsModelWriteTest, SettersStoreTheirTypeAndTheGettersReadIt) {
    model->setBool("tintEnabled", true);
    model->setText("tintColor", "#ff8800");
    model->setDouble("dim", 12.5);
    model->choose("com.norvaworks.savers.effect.laser");

    const Dictionary expected{
        {"dim", Value(12.5)},
        {"effect", Value("com.norvaworks.savers.effect.laser")},
        {"mercuryMergeV3", Value(true)},
        {"tintColor", Value("#ff8800")},
        {"tintEnabled", Value(true)},
    };
    EXPECT_EQ(NorvaSettingsFile::read(), expected);
    EXPECT_EQ(model->values(), expected);
    EXPECT_TRUE(model->boolValue("tintEnabled"));
    EXPECT_EQ(model->text("tintColor"), "#ff8800");
    EXPECT_EQ(model->doubleValue("dim", -1), 12.5);
    EXPECT_EQ(model->active(), "com.norvaworks.savers.effect.laser");
}

TEST_F(SettingsModelWriteTest, GettersGiveTheFallbackForAnyOtherType) {
    model->setValues({
        {"numberText", Value("5")},
        {"trueText", Value("true")},
        {"one", Value(1)},
        {"integer", Value(7)},
        {"other", Value(platform::OtherJson{"[1]"})},
        {"flag", Value(true)},
    });
    EXPECT_EQ(model->doubleValue("numberText", 3.5), 3.5);
    EXPECT_EQ(model->doubleValue("flag", 3.5), 3.5);
    EXPECT_EQ(model->doubleValue("other", 3.5), 3.5);
    EXPECT_EQ(model->doubleValue("absent", 3.5), 3.5);
    EXPECT_EQ(model->doubleValue("integer", 3.5), 7.0);
    EXPECT_FALSE(model->boolValue("trueText"));
    EXPECT_FALSE(model->boolValue("one"));
    EXPECT_FALSE(model->boolValue("absent"));
    EXPECT_EQ(model->text("integer"), "");
    EXPECT_EQ(model->text("flag"), "");
    EXPECT_EQ(model->text("absent"), "");
}

// Which members call onChange, and that they call it after the values are re-read.
TEST_F(SettingsModelWriteTest, OnChangeRulePerMember) {
    const EffectInfo sample = effectWithOptions({"sampleA"});
    const std::vector<std::tuple<std::string, std::function<void()>, bool>> cases{
        {"choose", [&] { model->choose("shuffle"); }, true},
        {"setBool", [&] { model->setBool("genericDesktop", false); }, true},
        {"showsMenuBarIcon", [&] { model->setShowsMenuBarIcon(true); }, true},
        {"setDouble", [&] { model->setDouble("dim", 10); }, false},
        {"setText", [&] { model->setText("tintColor", "#000000"); }, false},
        {"reset", [&] { model->reset(sample); }, false},
        {"reload", [&] { model->reload(); }, false},
        {"refreshValues", [&] { model->refreshValues(); }, false},
        {"selection", [&] { model->setSelection("general"); }, false},
    };
    for (const auto& [name, action, callsOnChange] : cases) {
        int calls = 0;
        model->onChange = [&] { ++calls; };
        action();
        EXPECT_EQ(calls, callsOnChange ? 1 : 0) << name;
    }
}

TEST_F(SettingsModelWriteTest, AMissingOnChangeIsFine) {
    model->onChange = nullptr;
    model->choose("shuffle");
    model->setBool("genericDesktop", true);
    model->setShowsMenuBarIcon(false);
    EXPECT_TRUE(model->boolValue("genericDesktop"));
}

// Records each announcement with what the model held at that moment.
class Recorder {
public:
    Recorder(SettingsModel& model) : model_(model) {
        QObject::connect(&model, &SettingsModel::objectWillChange, [this] { note("willChange"); });
        QObject::connect(&model, &SettingsModel::valuesChanged, [this] { note("valuesChanged"); });
        QObject::connect(&model, &SettingsModel::effectsChanged, [this] { note("effectsChanged"); });
        QObject::connect(&model, &SettingsModel::selectionChanged, [this] { note("selectionChanged"); });
        QObject::connect(&model, &SettingsModel::showsMenuBarIconChanged, [this] { note("showsMenuBarIconChanged"); });
        model.onChange = [this] { note("onChange"); };
    }
    void note(const std::string& event) {
        const auto dim = model_.values().find("dim");
        const std::string held = dim == model_.values().end() ? "-" : dim->second.description();
        events.push_back(event + " dim=" + held + " page=" + model_.selection().value_or("-") +
                         " icon=" + (model_.showsMenuBarIcon() ? "yes" : "no"));
    }
    std::vector<std::string> events;

private:
    SettingsModel& model_;
};

TEST_F(SettingsModelWriteTest, WillChangeComesBeforeEveryAssignment) {
    Recorder recorder(*model);

    model->setDouble("dim", 20);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "willChange dim=- page=shuffle icon=yes",
                                   "valuesChanged dim=20.0 page=shuffle icon=yes",
                               }));

    recorder.events.clear();
    model->setBool("genericDesktop", true);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "willChange dim=20.0 page=shuffle icon=yes",
                                   "valuesChanged dim=20.0 page=shuffle icon=yes",
                                   "onChange dim=20.0 page=shuffle icon=yes",
                               }));

    recorder.events.clear();
    model->setSelection("general");
    model->setSelection("general");  // an equal value is announced as well
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "willChange dim=20.0 page=shuffle icon=yes",
                                   "selectionChanged dim=20.0 page=general icon=yes",
                                   "willChange dim=20.0 page=general icon=yes",
                                   "selectionChanged dim=20.0 page=general icon=yes",
                               }));

    recorder.events.clear();
    model->setShowsMenuBarIcon(false);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "willChange dim=20.0 page=general icon=yes",
                                   "showsMenuBarIconChanged dim=20.0 page=general icon=no",
                                   "onChange dim=20.0 page=general icon=no",
                               }));

    recorder.events.clear();
    model->reload();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "willChange dim=20.0 page=general icon=no",
                                   "effectsChanged dim=20.0 page=general icon=no",
                                   "willChange dim=20.0 page=general icon=no",
                                   "valuesChanged dim=20.0 page=general icon=no",
                               }));
}

TEST_F(SettingsModelWriteTest, RefreshingUnchangedValuesStillAnnouncesIt) {
    Recorder recorder(*model);
    model->refreshValues();
    model->refreshValues();
    EXPECT_EQ(recorder.events.size(), 4u);
}

TEST_F(SettingsModelWriteTest, ChooseShuffleStoresIt) {
    model->choose("com.norvaworks.savers.effect.ivy");
    model->choose("shuffle");
    EXPECT_EQ(NorvaSettingsFile::read().at("effect"), Value("shuffle"));
    EXPECT_EQ(model->active(), "shuffle");
}

TEST_F(SettingsModelWriteTest, CustomisedWhenAnyOptionKeyIsStored) {
    const EffectInfo sample = effectWithOptions({"sampleA", "sampleB"});
    EXPECT_FALSE(model->isCustomised(sample));
    EXPECT_FALSE(model->isCustomised(effectWithOptions({})));

    model->setValues({{"sampleB", Value(platform::OtherJson{"null"})}, {"unrelated", Value(1)}});
    EXPECT_TRUE(model->isCustomised(sample));
    model->setValues({{"sampleA", Value(false)}});
    EXPECT_TRUE(model->isCustomised(sample));
}

TEST_F(SettingsModelWriteTest, ResetRemovesTheOptionKeysInOptionOrder) {
    const EffectInfo sample = effectWithOptions({"sampleB", "sampleA"});
    model->setBool("sampleA", true);
    model->setDouble("sampleB", 4);
    model->setText("other", "kept");
    capture.clear();

    model->reset(sample);

    EXPECT_EQ(capture.messages(), std::vector<std::string>{"helper reset sampleB,sampleA"});
    EXPECT_EQ(model->values(), (Dictionary{{"mercuryMergeV3", Value(true)}, {"other", Value("kept")}}));
    EXPECT_EQ(NorvaSettingsFile::read(), model->values());
    EXPECT_FALSE(model->isCustomised(sample));
}

TEST_F(SettingsModelWriteTest, ResetOfNothingStoredStillRewritesTheFile) {
    ASSERT_TRUE(platform::Files::removeAll(settingsPath()));
    capture.clear();

    model->reset(effectWithOptions({"neverStored"}));
    EXPECT_TRUE(platform::Files::exists(settingsPath()));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"helper reset neverStored"});

    capture.clear();
    model->reset(effectWithOptions({}));
    EXPECT_EQ(capture.messages(), std::vector<std::string>{"helper reset "});
}

TEST_F(SettingsModelWriteTest, WritesReReadWhatTheFileHolds) {
    // The model does not watch the file; its next write re-reads all of it.
    NorvaSettingsFile::set("logoMode", Value("custom"));
    EXPECT_EQ(model->values().count("logoMode"), 0u);

    model->setText("tintColor", "#123456");
    EXPECT_EQ(model->text("logoMode"), "custom");
}

TEST_F(SettingsModelWriteTest, ANonFiniteNumberIsNotStored) {
    model->setDouble("dim", 10);
    model->setDouble("dim", std::numeric_limits<double>::infinity());
    model->setDouble("dim", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(NorvaSettingsFile::read().at("dim"), Value(10.0));
    EXPECT_EQ(model->doubleValue("dim", -1), 10.0);
}

}  // namespace

namespace {

// Texts are counted in UTF-16 code units, as the settings window's fields count them: a text at the
// bound is stored, one unit more is refused with the file and the model as they were. Counting
// bytes would refuse the accented text; counting code points would let the last one through.
TEST_F(SettingsModelWriteTest, ATextLongerThanTheBoundIsRefused) {
    const std::size_t bound = NorvaSettingsFile::kTextMaxLength;
    const auto repeated = [](const char* piece, std::size_t times) {
        return QString::fromUtf8(piece).repeated(static_cast<int>(times)).toStdString();
    };
    const char* fish = "\xF0\x9F\x90\x9F";  // U+1F41F: two code units
    struct Case {
        const char* what;
        std::string text;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"plain text at the bound", std::string(bound, 'a'), true},
        {"plain text one past", std::string(bound + 1, 'a'), false},
        {"two-byte characters at the bound", repeated("\xC3\xA9", bound), true},
        {"surrogate pairs at the bound", repeated(fish, bound / 2), true},
        {"surrogate pairs one unit past", "a" + repeated(fish, bound / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model->setText("msg", "short");
        const std::string before = testsupport::readFile(settingsPath());
        capture.clear();

        model->setText("msg", c.text);

        EXPECT_EQ(model->text("msg"), c.stored ? c.text : "short");
        EXPECT_EQ(NorvaSettingsFile::read().at("msg"), Value(c.stored ? c.text : "short"));
        const auto messages = capture.messages();
        ASSERT_EQ(messages.size(), 1u);
        if (c.stored) {
            EXPECT_EQ(messages[0].rfind("helper set msg=", 0), 0u);
        } else {
            EXPECT_EQ(testsupport::readFile(settingsPath()), before);
            EXPECT_EQ(messages[0], "helper cannot write " + settingsPath() + ": the text of msg is " +
                                       std::to_string(bound + 1) + " characters long, more than the " +
                                       std::to_string(bound) + " a setting may hold");
        }
    }
}

}  // namespace
