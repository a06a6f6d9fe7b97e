#include "app/system/SystemIdle.h"
#include "app/system/views/CornerPicker.h"
#include "app/system/views/GlobalStartSettings.h"
#include "app/system/views/StartSettingsEntries.h"
#include "app/ui/IconLabel.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"
#include "platform/gui/AppState.h"
#include "tests/app_system/StartSettingsFixture.h"
#include "tests/support/Gate.h"
#include "tests/support/WidgetSettle.h"

#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPaintEngine>
#include <QPushButton>
#include <QThreadPool>

#include <limits>


using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::PlistNode;
using platform::Preferences::Host;

namespace {

using testsupport::Gate;

std::vector<std::string> texts(const QComboBox* picker) {
    std::vector<std::string> all;
    for (int i = 0; i < picker->count(); ++i) all.push_back(picker->itemText(i).toStdString());
    return all;
}

// The texts a widget draws, as drawn: the paint engine below keeps them and draws nothing.
std::vector<std::string> drawnTexts(QWidget& widget) {
    class Recorder : public QPaintDevice {
    public:
        explicit Recorder(QSize size) : size_(size), engine_(texts) {}
        QPaintEngine* paintEngine() const override { return &engine_; }
        std::vector<std::string> texts;

    protected:
        int metric(PaintDeviceMetric metric) const override {
            constexpr int kDpi = 96;
            switch (metric) {
            case PdmWidth: return size_.width();
            case PdmHeight: return size_.height();
            case PdmWidthMM: return size_.width() * 254 / (10 * kDpi);
            case PdmHeightMM: return size_.height() * 254 / (10 * kDpi);
            case PdmDepth: return 32;
            case PdmNumColors: return std::numeric_limits<int>::max();
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
            default: return kDpi;  // the logical and physical resolutions
            }
        }

    private:
        class Engine : public QPaintEngine {
        public:
            explicit Engine(std::vector<std::string>& texts) : QPaintEngine(AllFeatures), texts_(texts) {}
            bool begin(QPaintDevice*) override { return true; }
            bool end() override { return true; }
            void updateState(const QPaintEngineState&) override {}
            void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
            void drawPath(const QPainterPath&) override {}
            void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
            void drawTextItem(const QPointF&, const QTextItem& item) override { texts_.push_back(item.text().toStdString()); }
            Type type() const override { return User; }

        private:
            std::vector<std::string>& texts_;
        };

        QSize size_;
        mutable Engine engine_;
    };
    Recorder recorder(widget.size());
    widget.render(&recorder);
    return recorder.texts;
}

void pick(QComboBox* picker, int index) {
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

class StartSettingsView : public startsettingstests::StartSettingsTest {
protected:
    void TearDown() override {
        writeGate->open();
        QThreadPool::globalInstance()->waitForDone();
        StartSettingsTest::TearDown();
    }

    std::unique_ptr<GlobalStartSettings> makeView() {
        GlobalStartServices services{
            .applyCorners =
                [this](const HotCorners::Changes& changes) {
                    writeGate->waitUntilOpen();
                    journal->add("apply");
                    return HotCorners::apply(changes, false);
                },
            .restoreCorners =
                [this] {
                    journal->add("restore");
                    return HotCorners::restoreOriginals(false);
                },
            .displaySleepMinutes = [minutes = displaySleep] { return minutes; },
        };
        auto view = std::make_unique<GlobalStartSettings>(std::move(services));
        view->resize(560, 620);
        finishBackground();
        return view;
    }
    static void finishBackground() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    // The lines the view's model logged through helperLogGlobal since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> lines;
        const std::string prefix = "helper global: ";
        for (const std::string& message : log.messages())
            if (message.starts_with(prefix)) lines.push_back(message.substr(prefix.size()));
        log.clear();
        return lines;
    }
    static QComboBox* idlePicker(GlobalStartSettings& view) { return view.findChild<QComboBox*>("idlePicker"); }
    static CornerPicker* corner(GlobalStartSettings& view, const char* id) {
        return view.findChild<CornerPicker*>(QString("corner-") + id);
    }
    static bool shown(GlobalStartSettings& view, const char* name) {
        QWidget* widget = view.findChild<QWidget*>(name);
        return widget && !widget->isHidden();
    }
    void storeIdle(PlistNode seconds) {
        ASSERT_TRUE(platform::Preferences::setValue(SystemIdle::key, std::move(seconds), SystemIdle::domain, Host::Current));
    }
    void setDock(const std::string& key, PlistNode value) {
        ASSERT_TRUE(platform::Preferences::setValue(key, std::move(value), HotCorners::domain, Host::Any));
    }

    platform::FakeClock clock;
    platform::LogCapture log;
    std::vector<std::int64_t> displaySleep;
    std::shared_ptr<Gate> writeGate = std::make_shared<Gate>();
    std::shared_ptr<startsettingstests::GlobalLines> journal = std::make_shared<startsettingstests::GlobalLines>();
};

const std::vector<std::string> kChoiceTexts = {"1 minute",   "2 minutes",  "5 minutes", "10 minutes", "15 minutes",
                                               "20 minutes", "30 minutes", "1 hour",    "Never"};

std::vector<std::string> withFirst(std::string first) {
    std::vector<std::string> all = {std::move(first)};
    all.insert(all.end(), kChoiceTexts.begin(), kChoiceTexts.end());
    return all;
}

}  // namespace

TEST_F(StartSettingsView, TheIdlePickerShowsTheTimeInForce) {
    struct Case {
        const char* name;
        std::optional<PlistNode> stored;
        bool forced;
        std::vector<std::string> entries;
        std::string selected;
    };
    const Case cases[] = {
        {"none", std::nullopt, false, withFirst("macOS default"), "macOS default"},
        {"45 s", PlistNode(45), false, withFirst("45 seconds (current)"), "45 seconds (current)"},
        {"300 s", PlistNode(300), false, kChoiceTexts, "5 minutes"},
        {"-1 is a stored number, not the default", PlistNode(-1), false, withFirst("-1 seconds (current)"),
         "-1 seconds (current)"},
        {"forced", PlistNode(600), true, kChoiceTexts, "10 minutes"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        if (each.forced) force(SystemIdle::domain, SystemIdle::key, *each.stored);
        else if (each.stored) storeIdle(*each.stored);
        auto view = makeView();
        QComboBox* picker = idlePicker(*view);

        EXPECT_EQ(texts(picker), each.entries);
        EXPECT_EQ(picker->currentText().toStdString(), each.selected);
        EXPECT_EQ(picker->isEnabled(), !each.forced);
        EXPECT_EQ(shown(*view, "idleManagedNote"), each.forced);
        EXPECT_EQ(shown(*view, "idleSystemNote"), !each.forced);
    }
}

TEST_F(StartSettingsView, OnlyPickingAnotherIdleTimeWrites) {
    auto view = makeView();
    QComboBox* picker = idlePicker(*view);

    pick(picker, 0);  // "macOS default" again
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_FALSE(SystemIdle::originalRecord());

    pick(picker, 3);  // 5 minutes
    EXPECT_THAT(lines(), ElementsAre("idleTime -> 300 synced=true"));
    EXPECT_EQ(picker->currentText(), "5 minutes");
    EXPECT_TRUE(shown(*view, "idleRestoreRow"));

    pick(picker, picker->currentIndex());  // the entry in force
    EXPECT_THAT(lines(), IsEmpty());

    view->findChild<QWidget*>("idleRestoreRow")->findChild<QPushButton*>()->click();
    EXPECT_THAT(lines(), ElementsAre("idleTime -> (removed) synced=true"));
    EXPECT_EQ(picker->currentText(), "macOS default");
    EXPECT_FALSE(shown(*view, "idleRestoreRow"));
}

TEST(StartSettingsWarning, NamesTheSmallestDisplaySleepBeforeTheSaver) {
    const std::string tail = ", before the screen saver would start. Raise it in System Settings \u2192 Lock Screen.";
    struct Case {
        std::optional<std::int64_t> idle;
        std::vector<std::int64_t> displaySleep;
        std::optional<std::string> warning;
    };
    const Case cases[] = {
        {600, {10, 0}, "Your Mac turns the display off after 10 minutes" + tail},
        {599, {10, 0}, std::nullopt},
        {600, {0}, std::nullopt},
        {300, {1, 30}, "Your Mac turns the display off after 1 minute" + tail},
        {3600, {-5, 30, 20}, "Your Mac turns the display off after 20 minutes" + tail},
        {0, {1}, std::nullopt},
        {std::nullopt, {1}, std::nullopt},
        {600, {}, std::nullopt},
    };
    for (const auto& each : cases) EXPECT_EQ(StartSettingsEntries::displaySleepWarning(each.idle, each.displaySleep), each.warning);
}

TEST_F(StartSettingsView, TheWarningShowsOnceTheDisplaySleepTimesAreRead) {
    storeIdle(PlistNode(600));
    displaySleep = {10, 0};
    auto view = makeView();
    EXPECT_TRUE(shown(*view, "displaySleepWarning"));
    EXPECT_THAT(view->findChild<ui::IconLabel*>("displaySleepWarning")->text().toStdString(),
                ::testing::StartsWith("Your Mac turns the display off after 10 minutes,"));

    pick(idlePicker(*view), 8);  // Never
    EXPECT_FALSE(shown(*view, "displaySleepWarning"));
}

TEST_F(StartSettingsView, ACornerPickerOffersItsOwnActionToLeaveUnchanged) {
    setDock("wvous-tr-corner", PlistNode(2));
    setDock("wvous-bl-corner", PlistNode(5));
    auto view = makeView();

    EXPECT_THAT(texts(corner(*view, "tr")->picker()),
                ElementsAre("Mission Control (leave unchanged)", "No action", "Start Lumora", "Disable screen saver (prevent)"));
    EXPECT_EQ(corner(*view, "tr")->picker()->currentIndex(), 0);
    EXPECT_THAT(texts(corner(*view, "bl")->picker()), ElementsAre("No action", "Start Lumora", "Disable screen saver (prevent)"));
    EXPECT_EQ(corner(*view, "bl")->picker()->currentText(), "Start Lumora");
    EXPECT_EQ(corner(*view, "tl")->picker()->currentText(), "No action");

    pick(corner(*view, "tr")->picker(), 0);  // the unchanged entry again
    clock.advance(5);
    finishBackground();
    EXPECT_THAT(journal->take(), IsEmpty());
    EXPECT_FALSE(view->model()->applying());
}

// The pickers are narrower than their longest entries; an opened list still shows each entry whole,
// read from the texts the list draws (a cut entry is drawn with an ellipsis in its middle).
TEST_F(StartSettingsView, AnOpenedCornerListShowsEveryEntryWhole) {
    setDock("wvous-tr-corner", PlistNode(2));  // adds "Mission Control (leave unchanged)"
    auto view = makeView();
    ASSERT_TRUE(testsupport::showAndSettle(*view));
    for (const char* id : {"tl", "tr"}) {
        SCOPED_TRACE(id);
        QComboBox* picker = corner(*view, id)->picker();
        picker->showPopup();
        QAbstractItemView* list = picker->view();
        ASSERT_TRUE(list->isVisible());
        EXPECT_THAT(drawnTexts(*list->viewport()), ::testing::UnorderedElementsAreArray(texts(picker)));
        EXPECT_GE(list->window()->width(), picker->width());
        const std::string pictures = platform::Paths::join(testsupport::buildDir(), "test-pictures");
        ASSERT_TRUE(platform::Files::createFolders(pictures));
        EXPECT_TRUE(list->window()->grab().save(
            QString::fromStdString(platform::Paths::join(pictures, std::string("hot-corner-list-") + id + ".png"))));
        picker->hidePopup();
    }
}

TEST_F(StartSettingsView, WhileCornersAreWrittenTheirControlsWaitAndTheIdlePickerDoesNot) {
    setDock("wvous-tl-corner", PlistNode(6));
    ASSERT_FALSE(HotCorners::apply({{HotCorner::tl, 5}}, false));
    auto view = makeView();
    EXPECT_FALSE(shown(*view, "applying"));

    pick(corner(*view, "br")->picker(), 1);  // start the screen saver
    EXPECT_EQ(corner(*view, "br")->picker()->currentText(), "Start Lumora");
    clock.advance(GlobalStartModel::kCornerDebounceSeconds);

    EXPECT_TRUE(shown(*view, "applying"));
    for (const char* id : {"tl", "tr", "bl", "br"}) EXPECT_FALSE(corner(*view, id)->picker()->isEnabled()) << id;
    EXPECT_FALSE(view->findChild<QWidget*>("cornersRestoreRow")->findChild<QPushButton*>()->isEnabled());
    EXPECT_TRUE(idlePicker(*view)->isEnabled());

    writeGate->open();
    finishBackground();
    clock.advance(GlobalStartModel::kSettleSeconds);
    EXPECT_FALSE(shown(*view, "applying"));
    EXPECT_TRUE(corner(*view, "br")->picker()->isEnabled());
    EXPECT_THAT(journal->take(), ElementsAre("apply"));
}

TEST_F(StartSettingsView, AForcedCornerSaysWhoSetsIt) {
    force(HotCorners::domain, "wvous-bl-corner", PlistNode(6));
    auto view = makeView();
    CornerPicker* forced = corner(*view, "bl");
    EXPECT_FALSE(forced->picker()->isEnabled());
    EXPECT_EQ(forced->picker()->currentText(), "Disable screen saver (prevent)");
    EXPECT_FALSE(forced->findChild<ui::IconLabel*>()->isHidden());
    EXPECT_TRUE(corner(*view, "tl")->findChild<ui::IconLabel*>()->isHidden());
}

TEST_F(StartSettingsView, TheCornersRestoreRowListsRememberedCornersInOrder) {
    platform::PlistDict originals;
    originals.set("br", platform::PlistDict{});
    originals.set("tl", [] { platform::PlistDict d; d.set("corner", PlistNode(2)); return d; }());
    platform::Defaults::standard().set(HotCorners::originalsKey, originals);
    auto view = makeView();

    ASSERT_TRUE(shown(*view, "cornersRestoreRow"));
    auto* row = view->findChild<QWidget*>("cornersRestoreRow");
    EXPECT_EQ(row->findChild<QLabel*>()->text(), "Top left: Mission Control, Bottom right: No action");
    EXPECT_EQ(row->findChild<QPushButton*>()->toolTip(), "Top left: Mission Control\nBottom right: No action");

    row->findChild<QPushButton*>()->click();
    finishBackground();
    clock.advance(GlobalStartModel::kSettleSeconds);
    EXPECT_THAT(journal->take(), ElementsAre("restore"));
    EXPECT_FALSE(shown(*view, "cornersRestoreRow"));
}

TEST_F(StartSettingsView, ShowingAndRefreshingWriteNothing) {
    storeIdle(PlistNode(45));
    setDock("wvous-tr-corner", PlistNode(2));
    force(HotCorners::domain, "wvous-bl-corner", PlistNode(6));
    auto view = makeView();
    const std::string idleFile = testsupport::readFile(platform::Preferences::domainPath(SystemIdle::domain, Host::Current));

    view->show();
    setDock("wvous-tl-corner", PlistNode(5));  // a change elsewhere rebuilds the pickers
    emit platform::AppState::shared().becameActive();
    clock.advance(5);
    finishBackground();

    EXPECT_EQ(corner(*view, "tl")->picker()->currentText(), "Start Lumora");
    EXPECT_THAT(lines(), IsEmpty());
    EXPECT_THAT(journal->take(), IsEmpty());
    EXPECT_FALSE(SystemIdle::originalRecord());
    EXPECT_EQ(testsupport::readFile(platform::Preferences::domainPath(SystemIdle::domain, Host::Current)), idleFile);
    EXPECT_FALSE(platform::Defaults::standard().object(HotCorners::originalsKey));

    const std::string pictures = platform::Paths::join(testsupport::buildDir(), "test-pictures");
    ASSERT_TRUE(platform::Files::createFolders(pictures));
    EXPECT_TRUE(view->grab().save(QString::fromStdString(platform::Paths::join(pictures, "global-start-settings.png"))));
}
