#pragma once
// A test's own HOME and system root: the folders of the process's scratch machine
// (tests/support/ScratchMachine.h), which HOME and NORVA_SYSTEM_ROOT name from the start of the
// process. Made empty for the life of the object and emptied again after (on the parent's machine,
// in a test process that a test started, left as the parent has them); one at a time.
#include <string>

namespace testsupport {

class ScratchEnvironment {
public:
    ScratchEnvironment();
    ~ScratchEnvironment();
    ScratchEnvironment(const ScratchEnvironment&) = delete;
    ScratchEnvironment& operator=(const ScratchEnvironment&) = delete;

    const std::string& root() const { return root_; }          // holds both folders
    const std::string& home() const { return home_; }          // $HOME
    const std::string& systemRoot() const { return system_; }  // $NORVA_SYSTEM_ROOT
    // "<system root>/Users/Shared/NorvaSavers"
    std::string sharedFolder() const;

    // Empties the folders again, as a new object finds them.
    void renew();

private:
    std::string root_;
    std::string home_;
    std::string system_;
};

// Source and build folders of the tree this test binary was built from.
std::string sourceDir();
std::string buildDir();

// Writes a file whole (creating folders); fails the test on error.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

}  // namespace testsupport
