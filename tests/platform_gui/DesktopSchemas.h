#pragma once
// The desktop's settings as a child test process sees them: only the GSettings schemas of a scratch
// folder, their values kept in memory. GLib picks its schemas and settings store once per process,
// so each case runs in a child.
#include <QProcessEnvironment>

#include <string>

namespace guitests {

// Writes `schemaXml` as the one schema file of `folder` and compiles it there; false when
// glib-compile-schemas is missing or fails.
bool compileSchema(const std::string& folder, const std::string& schemaXml);

// The current environment, but GLib finds no schema except those in `schemaFolder` (none when
// empty) and keeps settings in memory. `scratch` holds an empty data folder.
QProcessEnvironment onlySchemasIn(const std::string& scratch, const std::string& schemaFolder);

}  // namespace guitests
