#include "tests/support/ScratchEnvironment.h"

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace testsupport {

ScratchEnvironment::ScratchEnvironment() {
    std::string pattern = "/tmp/norva-test.XXXXXX";
    char* made = mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("cannot create a scratch folder");
    root_ = made;
    home_ = root_ + "/home";
    system_ = root_ + "/system";
    platform::Files::createFolders(home_);
    platform::Files::createFolders(system_);
    homeOverride_ = std::make_unique<platform::Env::ScopedOverride>("HOME", home_);
    systemOverride_ = std::make_unique<platform::Env::ScopedOverride>("NORVA_SYSTEM_ROOT", system_);
}

ScratchEnvironment::~ScratchEnvironment() {
    homeOverride_.reset();
    systemOverride_.reset();
    platform::Files::removeAll(root_);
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
