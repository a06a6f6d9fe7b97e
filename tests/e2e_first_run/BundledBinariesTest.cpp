// The binaries that the build lays out in the bundles carry no debug info (the first run hashes and
// copies Lumora.saver whole); the debug info of each is kept in the build's debug folder, and the
// binary names that file.
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

const std::string kBuild = NORVA_BUILD_DIR;

// The ELF64 file's sections by name, with their contents; empty for anything else.
std::map<std::string, std::string> sections(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string> named;
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64)
        return named;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto section = [&](std::size_t index) {
        Elf64_Shdr entry{};
        const std::size_t at = header.e_shoff + index * sizeof(Elf64_Shdr);
        if (at + sizeof entry <= bytes.size()) std::memcpy(&entry, bytes.data() + at, sizeof entry);
        return entry;
    };
    const Elf64_Shdr names = section(header.e_shstrndx);
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
        const Elf64_Shdr entry = section(index);
        const std::string name = bytes.c_str() + std::min<std::size_t>(names.sh_offset + entry.sh_name, bytes.size());
        const bool stored = entry.sh_type != SHT_NOBITS && entry.sh_offset + entry.sh_size <= bytes.size();
        named[name] = stored ? bytes.substr(entry.sh_offset, entry.sh_size) : std::string();
    }
    return named;
}

TEST(BundledBinaries, CarryNoDebugInfoAndNameTheirDebugFileWhichHasIt) {
    const std::string app = kBuild + "/bundles/Lumora.app/Contents";
    const std::string saver = kBuild + "/bundles/Lumora.saver/Contents";
    const struct {
        std::string binary;
        std::string debugFile;
    } cases[] = {
        {app + "/MacOS/Lumora", "lumora_app.debug"},
        {app + "/Frameworks/NorvaMedia.so", "norva_media.debug"},
        {app + "/Frameworks/NorvaPictures.so", "norva_pictures.debug"},
        {saver + "/MacOS/Lumora", "lumora_saver.debug"},
        {saver + "/Resources/Effects/Drift.effect/Contents/MacOS/Drift", "sample_effect_drift.debug"},
        {app + "/Resources/Lumora.saver/Contents/MacOS/Lumora", "lumora_saver.debug"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.binary);
        const auto binary = sections(each.binary);
        ASSERT_TRUE(binary.count(".text")) << "not an ELF64 file with code";
        EXPECT_FALSE(binary.count(".debug_info"));
        ASSERT_TRUE(binary.count(".gnu_debuglink"));
        EXPECT_STREQ(binary.at(".gnu_debuglink").c_str(), each.debugFile.c_str());

        const auto debug = sections(kBuild + "/debug/" + each.debugFile);
        EXPECT_TRUE(debug.count(".debug_info"));
        EXPECT_FALSE(debug.count(".debug_info") && debug.at(".debug_info").empty());
    }
}

}  // namespace
