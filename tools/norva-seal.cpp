// norva-seal <bundle path>
// Writes "Contents/_CodeSignature/CodeResources" for the bundle as it is laid out now. Exits 1
// and says why on standard error when the bundle cannot be sealed (a special file, a symlink that
// leaves the bundle, an unreadable file).
#include "platform/system/CodeSignature.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: norva-seal <bundle path>\n");
        return 2;
    }
    auto sealed = platform::CodeSignature::seal(argv[1]);
    if (!sealed) {
        std::fprintf(stderr, "norva-seal: %s: %s\n", argv[1], sealed.problem.c_str());
        return 1;
    }
    return 0;
}
