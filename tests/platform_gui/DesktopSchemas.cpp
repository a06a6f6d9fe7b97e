#include "tests/platform_gui/DesktopSchemas.h"

#include "tests/support/AppEnvironment.h"
#include "tests/support/ScratchEnvironment.h"

#include <QProcess>

#include <filesystem>

namespace guitests {

bool compileSchema(const std::string& folder, const std::string& schemaXml) {
    testsupport::writeFile(folder + "/test.gschema.xml", schemaXml);
    QProcess compiler;
    compiler.start("glib-compile-schemas", {QString::fromStdString(folder)});
    return compiler.waitForFinished(30000) && compiler.exitStatus() == QProcess::NormalExit &&
           compiler.exitCode() == 0;
}

QProcessEnvironment onlySchemasIn(const std::string& scratch, const std::string& schemaFolder) {
    const std::string empty = scratch + "/no-data";
    std::filesystem::create_directories(empty);
    QProcessEnvironment environment = testsupport::environmentSeenHere();
    environment.insert("XDG_DATA_DIRS", QString::fromStdString(empty));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(empty));
    environment.insert("GSETTINGS_BACKEND", "memory");
    environment.remove("GSETTINGS_SCHEMA_DIR");
    if (!schemaFolder.empty()) environment.insert("GSETTINGS_SCHEMA_DIR", QString::fromStdString(schemaFolder));
    return environment;
}

}  // namespace guitests
