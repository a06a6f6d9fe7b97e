#pragma once
// The system's screen-saver choice in the wallpaper store (Installer::wallpaperStore()): what it
// currently is, and making Lumora.saver the choice.
#include <string>
#include <string_view>

namespace Installer {

// The system's screen-saver choice as this suite sees it.
class Selection {
public:
    enum class Case {
        other,         // another screen saver is chosen; name() is its display name
        ours,          // every screen-saver slot names Lumora.saver at installedURL(), and it exists
        appleDefault,  // the system's own default, or a slot without a usable choice
        stale,         // this product under an old name or at another path, or a saver that is gone
        unknown,       // the store is unreadable or holds no screen-saver slot
    };

    static Selection other(std::string name) { return Selection(Case::other, std::move(name)); }
    static Selection ours() { return Selection(Case::ours); }
    static Selection appleDefault() { return Selection(Case::appleDefault); }
    static Selection stale() { return Selection(Case::stale); }
    static Selection unknown() { return Selection(Case::unknown); }

    Case kind() const { return kind_; }
    bool is(Case kind) const { return kind_ == kind; }
    // The other saver's display name; empty for every other case.
    const std::string& name() const { return name_; }

    // The case name; other as other("Name").
    std::string text() const;

    // Same case and, for other, the same name.
    bool operator==(const Selection&) const = default;

private:
    explicit Selection(Case kind, std::string name = {}) : kind_(kind), name_(std::move(name)) {}
    Case kind_;
    std::string name_;
};

// The case's name ("other", "ours", "appleDefault", "stale", "unknown").
std::string_view caseName(Selection::Case kind);

// The store's choice as it reads now: the first slot naming another saver wins; every slot ours
// gives ours; otherwise any stale slot gives stale; otherwise appleDefault. Only reads; any thread.
Selection currentSelection();

// Makes Lumora.saver the screen saver in every slot (with replacingOther false, slots naming
// another existing saver are left alone), restarts the wallpaper agent and checks that the choice
// held, up to three attempts. True when the store reads ours afterwards. Blocks for seconds: never
// on the main thread of an app that must stay responsive. Calls run one at a time in the process:
// a call made while another runs waits for it to finish, then makes its own selection.
bool selectLumora(bool replacingOther);

}  // namespace Installer
