// The effect-folder walk with a fake opener: which entries are opened, in what order, which are
// made into items, and the order of the result. The entries are plain files; only names matter.
#include "shared/EffectBundleWalk.h"

#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Opened {
    std::string id;
    std::string name;
    std::string stem;
};

struct Item {
    std::string name;
    std::string stem;
};

// Opens entries by their stem from a table (an entry not in the table does not open) and keeps a
// journal of every open and make.
class FakeOpener {
public:
    explicit FakeOpener(std::map<std::string, Opened> table) : table_(std::move(table)) {}

    std::vector<Item> collect(const std::vector<std::string>& folders) {
        return EffectBundleWalk::collect(
            folders,
            [this](const EffectBundleWalk::Entry& entry) -> std::optional<Opened> {
                journal.push_back("open " + entry.path);
                auto row = table_.find(entry.stem);
                if (row == table_.end()) return std::nullopt;
                return row->second;
            },
            [this](Opened opened) {
                journal.push_back("make " + opened.stem);
                return Item{opened.name, opened.stem};
            });
    }

    std::vector<std::string> journal;

private:
    std::map<std::string, Opened> table_;
};

std::vector<std::string> stems(const std::vector<Item>& items) {
    std::vector<std::string> result;
    for (const Item& item : items) result.push_back(item.stem);
    return result;
}

class EffectBundleWalkTest : public ::testing::Test {
protected:
    void touch(const std::string& path) { testsupport::writeFile(path, ""); }

    testsupport::ScratchEnvironment scratch;
    const std::string first = scratch.root() + "/first";
    const std::string second = scratch.root() + "/second";
};

TEST_F(EffectBundleWalkTest, OpensEffectEntriesInFolderThenByteOrderAndMakesOnlyTheFirstOfEachIdentifier) {
    for (const char* name : {"b.effect", "a.effect", "Z.effect", "shut.effect", ".effect", "upper.EFFECT",
                             "plural.effects", "backup.effect.bak", "effect"})
        touch(first + "/" + name);
    for (const char* name : {"a.effect", "twin.effect"}) touch(second + "/" + name);

    FakeOpener opener({
        {"a", {"com.example.a", "Alpha", "a"}},
        {"b", {"com.example.b", "Beta", "b"}},
        {"Z", {"com.example.twin", "Zeta", "Z"}},
        {"twin", {"com.example.twin", "Twin", "twin"}},  // the identifier is taken by Z.effect
    });
    const std::vector<Item> items = opener.collect({first, scratch.root() + "/missing", second});

    EXPECT_EQ(opener.journal, (std::vector<std::string>{
                                  "open " + first + "/Z.effect", "make Z",
                                  "open " + first + "/a.effect", "make a",
                                  "open " + first + "/b.effect", "make b",
                                  "open " + first + "/shut.effect",
                                  "open " + second + "/a.effect",  // a taken identifier: opened, never made
                                  "open " + second + "/twin.effect",
                              }));
    EXPECT_EQ(stems(items), (std::vector<std::string>{"a", "b", "Z"}));
}

TEST_F(EffectBundleWalkTest, ItemsSortByCodePointsAndEqualNamesKeepTheOrderTheyWereFound) {
    const std::map<std::string, std::string> names = {
        {"1", "same"}, {"2", "Same"}, {"3", "\xF0\x9F\x98\x80"} /* U+1F600 */, {"4", "\xEF\xBC\xA1"} /* U+FF21 */,
        {"5", "same"}, {"6", "\xC3\x84rger"} /* Ä */, {"7", "Zebra"},
    };
    std::map<std::string, Opened> table;
    for (const auto& [stem, name] : names) {
        table[stem] = {"com.example." + stem, name, stem};
        touch((stem < "4" ? first : second) + "/" + stem + ".effect");
    }
    // Found in the order 4, 5, 6, 7, 1, 2, 3: the two "same" keep that order (5 before 1), and a
    // name beyond U+FFFF comes after one below it.
    EXPECT_EQ(stems(FakeOpener(table).collect({second, first})), (std::vector<std::string>{"2", "7", "5", "1", "6", "4", "3"}));
}

}  // namespace
