#include "tests/support/MountNamespace.h"

#include <QProcess>

#include <unistd.h>

namespace testsupport::MountNamespace {

namespace {

// `script` run by sh in a mount namespace of its own, with the given arguments; what follows the
// wrapper is the program to run and its arguments ("$@" once the script has shifted its own away).
QStringList inOwnNamespace(const QString& script, const QStringList& arguments) {
    return QStringList{"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "mount-namespace"} +
           arguments;
}

}  // namespace

bool works(const QStringList& wrapper, std::string* whyNot) {
    if (::getuid() != 0) {
        *whyNot = "only root can make a mount namespace here";
        return false;
    }
    QStringList command = wrapper;
    const QString program = command.takeFirst();
    if (QProcess::execute(program, command << QStringLiteral("true")) != 0) {
        *whyNot = "no mount namespace of the test's own can be had here";
        return false;
    }
    return true;
}

QStringList withOwnTmp(const std::vector<std::string>& kept) {
    // Descriptor 3 keeps the real /tmp reachable once the new one covers it (mount is told not to
    // resolve the path itself, which would lead into the new one).
    const QString script = QStringLiteral(
        "exec 3</tmp && mount -t tmpfs -o mode=1777 tmpfs /tmp || exit 1\n"
        "while [ \"$1\" != -- ]; do\n"
        "  case $1 in /tmp/?*)\n"
        "    mkdir -p \"$1\" && mount --no-canonicalize --bind \"/proc/self/fd/3${1#/tmp}\" \"$1\" || exit 1 ;;\n"
        "  esac\n"
        "  shift\n"
        "done\n"
        "shift\n"
        "exec 3<&- \"$@\"\n");
    QStringList arguments;
    for (const std::string& folder : kept) arguments << QString::fromStdString(folder);
    arguments << QStringLiteral("--");
    return inOwnNamespace(script, arguments);
}

QStringList withoutProc(const std::string& workingFolder) {
    const QString script = QStringLiteral("cd \"$1\" && shift && mount -t tmpfs tmpfs /proc && exec \"$@\"");
    return inOwnNamespace(script, {QString::fromStdString(workingFolder)});
}

}  // namespace testsupport::MountNamespace
