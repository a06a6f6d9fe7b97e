#pragma once
// A test's own HOME and system root: fresh folders, set for the life of the object, removed after.
#include "platform/core/Env.h"

#include <memory>
#include <string>

namespace testsupport {

class ScratchEnvironment {
public:
    ScratchEnvironment();
    ~ScratchEnvironment();

    const std::string& root() const { return root_; }          // holds both folders
    const std::string& home() const { return home_; }          // $HOME
    const std::string& systemRoot() const { return system_; }  // $NORVA_SYSTEM_ROOT
    // "<system root>/Users/Shared/NorvaSavers"
    std::string sharedFolder() const;

private:
    std::string root_;
    std::string home_;
    std::string system_;
    std::unique_ptr<platform::Env::ScopedOverride> homeOverride_;
    std::unique_ptr<platform::Env::ScopedOverride> systemOverride_;
};

// Source and build folders of the tree this test binary was built from.
std::string sourceDir();
std::string buildDir();

// Writes a file whole (creating folders); fails the test on error.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

}  // namespace testsupport
