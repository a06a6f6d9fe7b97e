#include "app/capture/SnapshotNames.h"
#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace SaverSnapshot;

namespace {

// 1 May 2024 19:07:33 UTC.
const QDateTime kNamedPress = QDateTime::fromSecsSinceEpoch(1714590453, Qt::UTC);

// The local time zone is the process's own (TZ at its start): each zone in a process of its own.
TEST(SnapshotNames, FileNamesCarryTheLocalTimeAndADisplayNumberOnlyWhenGiven) {
    struct Case {
        const char* zone;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"UTC",
         {"Lumora Quicksilver 2024-05-01 19.07.33.png", "Lumora Pottery 2024-05-01 19.07.33 - Display 10.png",
          "Lumora Pottery 2024-05-01 19.07.33.stl", "Lumora Pottery 2024-05-01 19.07.33 - Display 2.stl"}},
        {"Europe/Berlin", {"Lumora Quicksilver 2024-05-01 21.07.33.png", "Lumora Pottery 2024-05-01 21.07.33 - Display 10.png"}},
        {"America/New_York",
         {"Lumora Quicksilver 2024-05-01 15.07.33.png", "Lumora Pottery 2024-05-01 15.07.33 - Display 10.png"}},
    };
    for (const Case& c : cases) {
        QString output;
        EXPECT_TRUE(testsupport::runTestInChild("SnapshotNamesChild.DISABLED_NamesOfOnePress",
                                                testsupport::environmentWith("TZ", c.zone), &output))
            << c.zone << ": " << output.toStdString();
        for (const std::string& name : c.names)
            EXPECT_TRUE(output.contains(QString::fromStdString("name=" + name + "\n"))) << c.zone << ": " << name;
    }
}

TEST(SnapshotNamesChild, DISABLED_NamesOfOnePress) {
    for (const QString& name : {fileName("Quicksilver", kNamedPress, std::nullopt), fileName("Pottery", kNamedPress, 10),
                                stlFileName(kNamedPress, std::nullopt), stlFileName(kNamedPress, 2)})
        std::printf("name=%s\n", name.toStdString().c_str());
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
