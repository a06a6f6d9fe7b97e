// The engine's command line and load failures, run as a child process: exit status 2 for bad
// arguments, 1 with one clear line for a saver that cannot be loaded, 0 for --help.
#include "tests/e2e/EngineProcess.h"
#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

using e2e::EngineProcess;

namespace {

struct Case {
    const char* name;
    QStringList arguments;
    int status;
    const char* errorText;  // part of stderr
};

QString normal() { return EngineProcess::fixtureBundle(QStringLiteral("Normal.effect")); }

}  // namespace

TEST(EngineCommandLine, ExitStatusAndMessageForEveryKindOfMistake) {
    testsupport::ScratchEnvironment scratch;
    const std::vector<Case> cases = {
        {"help", {"--help"}, 0, ""},
        {"nothing given, nothing chosen", {}, 1, "no saver bundle given and no wallpaper store at"},
        {"unknown option", {normal(), "--fast"}, 2, "unknown option \"--fast\""},
        {"two bundles", {normal(), normal()}, 2, "more than one saver bundle"},
        {"preview without size", {normal(), "--preview"}, 2, "--preview needs a value"},
        {"preview size zero", {normal(), "--preview", "0x200"}, 2, "--preview wants WxH"},
        {"preview size text", {normal(), "--preview", "big"}, 2, "--preview wants WxH"},
        {"frames without output", {normal(), "--frames", "3"}, 2, "--frames and --output go together"},
        {"output without frames", {normal(), "--output", scratch.root().c_str()}, 2, "go together"},
        {"frames zero", {normal(), "--frames", "0", "--output", scratch.root().c_str()}, 2, "--frames wants"},
        {"size alone", {normal(), "--size", "20x20"}, 2, "--size needs --frames"},
        {"two modes", {normal(), "--configure", "--preview", "20x20"}, 2, "exclude each other"},
        {"report with configure", {normal(), "--configure", "--pacing-report", "/tmp/x"}, 2, "does not go"},
        {"report with daemon", {normal(), "--daemon", "--pacing-report", "/tmp/x"}, 2, "does not go"},
        {"daemon and preview", {normal(), "--daemon", "--preview", "20x20"}, 2, "exclude each other"},
        {"daemon lock with more", {normal(), "--daemon-lock"}, 2, "--daemon-lock goes alone"},
        {"host descriptor not a number", {normal(), "--host", "x"}, 2, "--host wants a descriptor"},
        {"host descriptor of the standard streams", {normal(), "--host", "2"}, 2, "--host wants a descriptor"},
        {"missing bundle", {"/nonexistent/Nothing.saver"}, 1, "no saver bundle at /nonexistent/Nothing.saver"},
        {"folder without Info.plist", {EngineProcess::fixtureBundle("NoInfo.effect")}, 1, "no readable Contents/Info.plist"},
        {"corrupt code", {EngineProcess::fixtureBundle("Corrupt.effect")}, 1, "cannot load the code of"},
        {"missing principal class", {EngineProcess::fixtureBundle("MissingClass.effect")}, 1,
         "has no class \"FixtureAbsentClass\""},
        {"plain view", {EngineProcess::fixtureBundle("PlainView.effect")}, 1, "is not a screen-saver view"},
        {"initialiser gives nothing",
         {EngineProcess::fixtureBundle("GivesNothing.effect"), "--frames", "1", "--output", scratch.root().c_str()}, 1,
         "the saver's initialiser gave no view"},
    };
    for (const Case& c : cases) {
        EngineProcess engine(e2e::withoutDisplay(scratch.home(), scratch.systemRoot(), "offscreen"));
        EXPECT_EQ(engine.run(c.arguments), c.status) << c.name;
        const QString errors = engine.errorOutput();
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.errorText))) << c.name << ": " << errors.toStdString();
        if (c.status == 1) {
            EXPECT_TRUE(errors.startsWith("ScreenSaverEngine: ")) << c.name;
        }
    }
}
