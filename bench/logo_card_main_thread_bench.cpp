// How long "Choose Image…" holds the main thread on the pictures that take longest to decode (a
// 6000 x 6000 palette PNG and a 6000 x 6000 RGBA PNG): the card decodes on the pool, so the main
// thread only asks, starts the import and takes its end. Each round runs the card's choose() with
// the picture answered by a scripted open panel and turns the event loop until the import ends,
// timing the choose() call and every turn of the loop; the longest of these is what a user could
// feel. Prints, per picture, the median over the rounds of the longest main-thread stretch and of
// the whole import (aim: under 100 ms on the main thread).
#include "app/foundation/SettingsModel.h"
#include "app/settings/views/LogoCard.h"
#include "bench/support/BenchSupport.h"
#include "platform/system/ScriptedDialogs.h"
#include "tests/support/ScratchEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;

std::string makePicture(const std::string& folder, const char* name, QImage::Format format) {
    QImage picture(6000, 6000, format);
    if (format == QImage::Format_Indexed8) {
        picture.setColorCount(2);
        picture.setColor(0, qRgb(255, 0, 0));
        picture.setColor(1, qRgb(0, 0, 255));
        picture.fill(1);
    } else {
        picture.fill(qRgba(30, 120, 200, 180));
    }
    const std::string path = folder + "/" + name;
    if (!picture.save(QString::fromStdString(path), "PNG")) std::abort();
    return path;
}

struct Round {
    double longestMainThreadMs = 0;
    double wholeImportMs = 0;
};

Round importOnce(LogoCard& card, platform::ScriptedDialogs& dialogs, const std::string& path) {
    Round round;
    dialogs.queueOpenPanelAnswer(std::vector<std::string>{path});
    round.wholeImportMs = benchsupport::microseconds([&] {
        round.longestMainThreadMs = benchsupport::microseconds([&] { card.choose(); }) / 1000;
        while (card.isImporting()) {
            const double turn = benchsupport::microseconds([] { QCoreApplication::processEvents(); }) / 1000;
            round.longestMainThreadMs = std::max(round.longestMainThreadMs, turn);
            QThread::msleep(1);
        }
    }) / 1000;
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::defaultToOffscreen();
    QApplication app(argc, argv);
    testsupport::ScratchEnvironment scratch;
    platform::ScriptedDialogs dialogs;
    platform::Dialogs::ScopedOverride scripted(dialogs);
    SettingsModel model;
    LogoCard card(model);
    card.resize(640, 260);
    card.show();
    QCoreApplication::processEvents();
    const struct {
        const char* name;
        QImage::Format format;
    } pictures[] = {{"palette.png", QImage::Format_Indexed8}, {"rgba.png", QImage::Format_ARGB32}};
    for (const auto& picture : pictures) {
        const std::string path = makePicture(scratch.root(), picture.name, picture.format);
        std::vector<double> mainThread, whole;
        for (int i = 0; i < kRounds; ++i) {
            const Round round = importOnce(card, dialogs, path);
            mainThread.push_back(round.longestMainThreadMs);
            whole.push_back(round.wholeImportMs);
        }
        std::printf("logo card import of a 6000 x 6000 %s: main thread busy at most %.1f ms at a stretch "
                    "(median of %d), the import %.1f ms in all (aim: main thread under 100 ms)\n",
                    picture.name, benchsupport::median(mainThread), kRounds, benchsupport::median(whole));
    }
    return dialogs.alertsShown().empty() ? 0 : 1;
}
