#include "tests/support/DesktopEntryCommand.h"

#include <QStringList>

#include <glib.h>

namespace testsupport {

std::vector<std::string> execArguments(const std::string& entryPath) {
    std::vector<std::string> arguments;
    GKeyFile* file = g_key_file_new();
    if (g_key_file_load_from_file(file, entryPath.c_str(), G_KEY_FILE_NONE, nullptr)) {
        if (gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr)) {
            std::string expanded;
            for (const char* c = exec; *c; ++c) {
                expanded += *c;
                if (c[0] == '%' && c[1] == '%') ++c;
            }
            gchar** argv = nullptr;
            if (g_shell_parse_argv(expanded.c_str(), nullptr, &argv, nullptr)) {
                for (gchar** argument = argv; *argument; ++argument) arguments.emplace_back(*argument);
                g_strfreev(argv);
            }
            g_free(exec);
        }
    }
    g_key_file_free(file);
    return arguments;
}

bool startEntry(QProcess& process, const std::string& entryPath, const QProcessEnvironment& environment) {
    const std::vector<std::string> arguments = execArguments(entryPath);
    if (arguments.empty()) return false;
    QStringList rest;
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument)
        rest << QString::fromStdString(*argument);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(arguments.front()), rest);
    return process.waitForStarted(10000);
}

}  // namespace testsupport
