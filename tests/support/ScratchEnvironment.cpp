#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testsupport {

namespace {

bool inUse = false;

void emptyFolder(const std::string& folder) {
    for (const std::string& name : platform::Files::listFolder(folder)) platform::Files::removeAll(platform::Paths::join(folder, name));
}

}  // namespace

ScratchEnvironment::ScratchEnvironment()
    : root_(scratchFolders().root), home_(scratchFolders().home), system_(scratchFolders().systemRoot) {
    if (root_.empty() || inUse) throw std::runtime_error("no scratch machine, or one in use already");
    inUse = true;
    if (!onParentsMachine()) renew();
}

void ScratchEnvironment::renew() {
    emptyFolder(root_);
    platform::Files::createFolders(home_);
    platform::Files::createFolders(system_);
}

ScratchEnvironment::~ScratchEnvironment() {
    if (!onParentsMachine()) emptyFolder(root_);
    inUse = false;
}

std::string ScratchEnvironment::sharedFolder() const { return system_ + "/Users/Shared/NorvaSavers"; }

std::string sourceDir() { return NORVA_SOURCE_DIR; }
std::string buildDir() { return NORVA_BUILD_DIR; }

void writeFile(const std::string& path, const std::string& bytes) {
    platform::Files::createFolders(platform::Paths::parent(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace testsupport
