// The demo script language: fields, comments, numbers, the unknown-line printout, unreadable files.
#include "app/shell/demo/DemoScript.h"

#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<std::vector<std::string>> fieldsOf(std::string_view text) {
    std::vector<std::vector<std::string>> fields;
    for (const auto& line : DemoScript::parse(text)) fields.push_back(line.fields);
    return fields;
}

TEST(DemoScriptTest, LinesSplitIntoCommandArgumentAndTheRestKeptWhole) {
    const struct {
        const char* text;
        std::vector<std::vector<std::string>> fields;
    } cases[] = {
        {"", {}},
        {"\n\n   \n", {}},
        {"recstop", {{"recstop"}}},
        {"select general\nwait 2\n", {{"select", "general"}, {"wait", "2"}}},
        {"   state    opening   words  kept  as  written ",
         {{"state", "opening", "  words  kept  as  written "}}},
        {"set logo \"a b\"", {{"set", "logo", "\"a b\""}}},
        {"state a ", {{"state", "a"}}},
        {"# a comment\n  #indented comment\nselect#not a comment", {{"select#not", "a", "comment"}}},
        {"wait 1\r", {{"wait", "1\r"}}},
        {"SELECT general", {{"SELECT", "general"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldsOf(c.text), c.fields) << c.text;

    const auto lines = DemoScript::parse("measure");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].field(1), "") << "a missing argument reads as empty text";
    EXPECT_EQ(lines[0].field(2), "");
}

TEST(DemoScriptTest, UnknownLinesListTheirFieldsQuotedAndEscaped) {
    const struct {
        std::vector<std::string> fields;
        const char* printed;
    } cases[] = {
        {{"SELECT"}, "unknown: [\"SELECT\"]"},
        {{"jump", "high", "and far"}, "unknown: [\"jump\", \"high\", \"and far\"]"},
        {{"say", "\"hi\"", "back\\slash"}, "unknown: [\"say\", \"\\\"hi\\\"\", \"back\\\\slash\"]"},
    };
    for (const auto& c : cases) EXPECT_EQ(DemoScript::unknownLine({c.fields}), c.printed);
}

TEST(DemoScriptTest, AScriptThatIsMissingOrNotUtf8DoesNotRead) {
    testsupport::ScratchEnvironment scratch;
    const std::string good = scratch.root() + "/good.demo";
    const std::string latin1 = scratch.root() + "/latin1.demo";
    testsupport::writeFile(good, "state caf\xC3\xA9\n");
    testsupport::writeFile(latin1, "state caf\xE9\n");
    EXPECT_EQ(DemoScript::read(good), "state caf\xC3\xA9\n");
    EXPECT_EQ(DemoScript::read(latin1), std::nullopt);
    EXPECT_EQ(DemoScript::read(scratch.root() + "/missing.demo"), std::nullopt);
    EXPECT_EQ(DemoScript::read(scratch.root()), std::nullopt) << "a folder";
}

}  // namespace
