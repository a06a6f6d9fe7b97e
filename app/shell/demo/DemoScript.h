#pragma once
// The "--live-demo" script language: one command a line, lines separated by line feeds. A line is
// split at spaces into at most three fields (the command, a first argument and the rest of the
// line unchanged); runs of spaces count as one separator and leading spaces are skipped. Empty
// lines and lines whose first field begins with "#" play nothing. Pure functions, any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DemoScript {

struct Line {
    std::vector<std::string> fields;  // one to three fields

    // The field at the index, empty when the line has no such field.
    const std::string& field(std::size_t index) const;
    const std::string& command() const { return field(0); }
};

// The whole file at the path when it reads and is valid UTF-8; nothing otherwise.
std::optional<std::string> read(const std::string& path);

// The lines that play, in order: comments and lines without a field are left out.
std::vector<Line> parse(std::string_view text);

// The printout of a line no command knows: "unknown: " and the fields as a list, each in double
// quotes with '"' and '\' escaped by a backslash, separated by ", ", the whole in square brackets.
std::string unknownLine(const Line& line);


}  // namespace DemoScript
