#include "app/shell/modes/ModeArguments.h"

#include "platform/core/Numbers.h"

#include <array>

namespace ModeArguments {

namespace {

constexpr std::array<ModeFlag, 12> kFlags{{
    {Mode::menuSelfTest, "--menu-selftest", 1},
    {Mode::menuShot, "--menu-shot", 1},
    {Mode::previewSelfTest, "--preview-selftest", 2},
    {Mode::snapshotInfo, "--snapshot-info", 0},
    {Mode::helpShot, "--help-shot", 1},
    {Mode::settingsShot, "--settings-shot", 2},
    {Mode::liveDemo, "--live-demo", 1},
    {Mode::diagnostics, "--diagnostics", 0},
    {Mode::selectScreenSaver, "--select-screensaver", 0},
    {Mode::setupSelfTest, "--setup-selftest", 0},
    {Mode::aboutShot, "--about-shot", 1},
    {Mode::setupShot, "--setup-shot", 1},
}};

}  // namespace

std::span<const ModeFlag> flagTable() { return kFlags; }

std::optional<ModeCall> findMode(const QStringList& arguments) {
    for (const ModeFlag& entry : kFlags) {
        const qsizetype at = arguments.indexOf(QString::fromLatin1(entry.flag), 1);
        if (at < 1) continue;
        QStringList after = arguments.mid(at + 1);
        if (after.size() < entry.argumentsNeeded) continue;
        return ModeCall{entry.mode, std::move(after)};
    }
    return std::nullopt;
}

bool hasModifier(const QStringList& arguments, const char* modifier) {
    return arguments.contains(QString::fromLatin1(modifier));
}

std::optional<double> number(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return platform::Numbers::finiteDecimal(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

PreviewSelfTest previewSelfTest(const QStringList& after) {
    PreviewSelfTest call;
    call.effectID = after.value(0);
    call.seconds = number(after.value(1)).value_or(4);
    if (after.size() > 2) call.pngPath = after[2];
    return call;
}

HelpShot helpShot(const QStringList& after) {
    HelpShot call;
    call.windowPNG = after.value(0);
    if (after.size() > 1 && !after[1].startsWith(u'-') && after[1].contains(u'.')) call.menuPNG = after[1];
    for (const QString& argument : after)
        if (auto seconds = number(argument)) call.seconds = *seconds;
    return call;
}

SettingsShot settingsShot(const QStringList& after) {
    SettingsShot call;
    call.page = after.value(0);
    call.pngPath = after.value(1);
    call.seconds = number(after.value(2)).value_or(3);
    return call;
}

}  // namespace ModeArguments
