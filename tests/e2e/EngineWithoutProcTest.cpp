// The engine where /proc cannot be read (a hardened or minimal container): it cannot learn where its
// executable lies, nor how many threads it runs. It never runs a program of the current folder in
// place of its own (look-alikes wait there): the daemon and a full-screen run end with one sentence
// and a status other than 0. A headless run without a display still draws offscreen.
#include "tests/e2e/EngineProcess.h"
#include "tests/support/MountNamespace.h"
#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(EngineWithoutProc, RunsNoProgramOfTheCurrentFolderAndDrawsHeadlessWithoutADisplay) {
    testsupport::ScratchEnvironment scratch;
    const std::string current = scratch.root() + "/current";
    const std::string ran = current + "/ran";
    ASSERT_TRUE(platform::Files::createFolders(current));
    const QStringList withoutProc = testsupport::MountNamespace::withoutProc(current);
    std::string whyNot;
    if (!testsupport::MountNamespace::works(withoutProc, &whyNot)) GTEST_SKIP() << whyNot;
    for (const char* program : {"ScreenSaverEngineSupervisor", "ScreenSaverEngine"}) {
        const std::string path = current + "/" + program;
        const std::string lookAlike = "#!/bin/sh\necho " + std::string(program) + " >> " + ran + "\n";
        ASSERT_TRUE(platform::Files::writeAtomically(path, lookAlike, 0755));
    }
    const QString normal = e2e::EngineProcess::fixtureBundle(QStringLiteral("Normal.effect"));
    const QString frames = QString::fromStdString(scratch.root() + "/frames");
    const std::string noSupervisor =
        "ScreenSaverEngine: cannot find the program ScreenSaverEngineSupervisor beside this one: cannot read "
        "/proc/self/exe: ";
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        std::string errorText;  // part of stderr
    } cases[] = {
        {"the daemon", {normal, "--daemon"}, 3, noSupervisor},
        {"a full-screen run", {normal}, 3, noSupervisor},
        {"headless, without a display", {normal, "--frames", "1", "--output", frames}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess engine;
        engine.setProcessEnvironment(
            e2e::processEnvironment(e2e::withoutDisplay(scratch.home(), scratch.systemRoot(), QString())));
        QStringList command = withoutProc;
        command << e2e::EngineProcess::executable() << c.arguments;
        engine.start(command.takeFirst(), command);
        ASSERT_TRUE(engine.waitForFinished(e2e::kChildDeadlineMilliseconds));
        const std::string errors = engine.readAllStandardError().toStdString();
        EXPECT_EQ(engine.exitStatus(), QProcess::NormalExit) << errors;
        EXPECT_EQ(engine.exitCode(), c.status) << errors;
        EXPECT_NE(errors.find(c.errorText), std::string::npos) << errors;
        EXPECT_FALSE(platform::Files::exists(ran)) << platform::Files::readBounded(ran).value_or("") << errors;
    }
    EXPECT_TRUE(platform::Files::isRegularFile(frames.toStdString() + "/1-1.png"));
}

}  // namespace
