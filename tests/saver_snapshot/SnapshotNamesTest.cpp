#include "app/capture/SnapshotNames.h"
#include "platform/core/Env.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace SaverSnapshot;

namespace {

// 1 May 2024 19:07:33 UTC.
const QDateTime kNamedPress = QDateTime::fromSecsSinceEpoch(1714590453, Qt::UTC);

class InTimeZone {
public:
    explicit InTimeZone(const char* zone) : override_("TZ", zone) { ::tzset(); }
    ~InTimeZone() { ::tzset(); }

private:
    platform::Env::ScopedOverride override_;
};

TEST(SnapshotNames, FileNamesCarryTheLocalTimeAndADisplayNumberOnlyWhenGiven) {
    struct Case {
        const char* zone;
        QString effect;
        std::optional<int> display;
        QString expected;
    };
    const Case cases[] = {
        {"UTC", "Quicksilver", std::nullopt, "Lumora Quicksilver 2024-05-01 19.07.33.png"},
        {"Europe/Berlin", "Quicksilver", 2, "Lumora Quicksilver 2024-05-01 21.07.33 - Display 2.png"},
        {"America/New_York", "Pottery", 10, "Lumora Pottery 2024-05-01 15.07.33 - Display 10.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        InTimeZone zone(c.zone);
        EXPECT_EQ(fileName(c.effect, kNamedPress, c.display), c.expected);
    }
    InTimeZone utc("UTC");
    EXPECT_EQ(stlFileName(kNamedPress, std::nullopt), "Lumora Pottery 2024-05-01 19.07.33.stl");
    EXPECT_EQ(stlFileName(kNamedPress, 2), "Lumora Pottery 2024-05-01 19.07.33 - Display 2.stl");
}

TEST(SnapshotNames, SafeNamesReplaceSeparatorsAndControlsAndFallBackWhenBlank) {
    struct Case {
        QString effect;
        QString expected;
    };
    const Case cases[] = {
        {"A/B:C", "A-B-C"},
        {"back\\slash", "back-slash"},
        {"two//in a row", "two--in a row"},
        {"line\nbreak", "line-break"},
        {QString("nul") + QChar(0) + "here", "nul-here"},
        {QString("soft") + QChar(0x00ad) + "hyphen", "soft-hyphen"},  // Cf
        {QString("tag") + QString::fromUcs4(U"\U000E0041") + "x", "tag-x"},  // Cf outside the BMP
        {"  Pottery  ", "Pottery"},
        {"\tPottery", "-Pottery"},  // a tab is a control character before it is white space
        {"   ", "Screen Saver"},
        {"", "Screen Saver"},
        {QString::fromUtf8("Ünïcödé"), QString::fromUtf8("Ünïcödé")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect.toStdString());
        EXPECT_EQ(safeName(c.effect), c.expected);
    }
}

TEST(SnapshotNames, LongNamesAreCutToAHundredBytesOnACharacterBoundary) {
    EXPECT_EQ(safeName(QString(300, 'x')), QString(100, 'x'));
    // 99 ASCII bytes, then a two-byte letter that does not fit whole.
    const QString straddling = QString(99, 'a') + QString::fromUtf8("é") + "tail";
    EXPECT_EQ(safeName(straddling), QString(99, 'a'));
    // Three-byte characters: 33 fit (99 bytes).
    const QString wide = QString(50, QChar(0x20ac));
    EXPECT_EQ(safeName(wide).toUtf8().size(), 99);
    EXPECT_EQ(safeName(wide), QString(33, QChar(0x20ac)));
    // A cut that leaves a space at the end trims it.
    EXPECT_EQ(safeName(QString(99, 'a') + "  b"), QString(99, 'a'));
}

TEST(SnapshotNames, CandidatesPutTheNumberBeforeTheLastExtension) {
    EXPECT_EQ(candidateName("a b.png", 1), "a b.png");
    EXPECT_EQ(candidateName("a b.png", 2), "a b 2.png");
    EXPECT_EQ(candidateName("x.tar.stl", 3), "x.tar 3.stl");
    EXPECT_EQ(candidateName("plain", 2), "plain 2");
}

}  // namespace
