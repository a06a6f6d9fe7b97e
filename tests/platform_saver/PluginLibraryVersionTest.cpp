// Plug-ins depend on libNorvaScreenSaver by its major version, and one built against another major
// version fails to load with the loader's reason instead of running.
#include "platform/saver/Bundle.h"

#include <elf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using platform::Bundle;

const std::string kLibrary = "libNorvaScreenSaver.so.";

std::string fixtureEffect(const std::string& name) { return std::string(NORVA_SAVER_FIXTURES_DIR) + "/" + name; }

template <typename T>
T readAt(const std::string& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The DT_NEEDED names of a 64-bit ELF shared object, read from its dynamic section.
std::vector<std::string> neededLibraries(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const auto header = readAt<Elf64_Ehdr>(bytes, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return {};
    auto section = [&](std::size_t index) {
        return readAt<Elf64_Shdr>(bytes, header.e_shoff + index * header.e_shentsize);
    };
    std::vector<std::string> names;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        const Elf64_Shdr strings = section(dynamic.sh_link);
        for (std::size_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
             at += sizeof(Elf64_Dyn)) {
            const auto entry = readAt<Elf64_Dyn>(bytes, at);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_NEEDED && strings.sh_offset + entry.d_un.d_val < bytes.size())
                names.emplace_back(bytes.c_str() + strings.sh_offset + entry.d_un.d_val);
        }
    }
    return names;
}

TEST(PluginLibraryVersion, APlugInNeedsTheLibraryOfItsMajorVersion) {
    auto bundle = Bundle::at(fixtureEffect("Normal.effect"));
    ASSERT_TRUE(bundle && bundle->executablePath());
    const std::vector<std::string> needed = neededLibraries(*bundle->executablePath());
    const std::string versioned = kLibrary + std::to_string(NORVA_SCREEN_SAVER_MAJOR);
    EXPECT_NE(std::find(needed.begin(), needed.end(), versioned), needed.end()) << testing::PrintToString(needed);
    const platform::Status loaded = bundle->load();
    ASSERT_TRUE(loaded) << loaded.error();
}

TEST(PluginLibraryVersion, APlugInBuiltForAnotherMajorVersionDoesNotLoadAndSaysWhy) {
    auto bundle = Bundle::at(fixtureEffect("OtherMajor.effect"));
    ASSERT_TRUE(bundle);
    const platform::Status loaded = bundle->load();
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error().find(kLibrary + std::to_string(NORVA_SCREEN_SAVER_MAJOR + 1)), std::string::npos)
        << loaded.error();
    EXPECT_FALSE(bundle->isLoaded());
    EXPECT_EQ(bundle->principalClass(), nullptr);
}

}  // namespace
