#include "platform/system/CodeSignature.h"

#include "platform/core/Paths.h"
#include "platform/core/Plist.h"
#include "platform/system/BundleContents.h"
#include "platform/system/FileDigest.h"

#include <QByteArray>

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace platform::CodeSignature {

const char* const kManifestPath = "Contents/_CodeSignature/CodeResources";

namespace {

constexpr const char* kFormat = "norva-seal 1";
constexpr std::size_t kMaxManifestBytes = 16u * 1024u * 1024u;
constexpr std::size_t kDigestBytes = 32;

using Entry = BundleContents::Entry;

Check refused(std::string problem) { return {false, std::move(problem)}; }

std::optional<std::string> resolvedFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_directory(resolved, error)) return std::nullopt;
    return resolved.string();
}

struct Manifest {
    std::map<std::string, std::string> files;     // path -> raw digest bytes
    std::map<std::string, std::string> symlinks;  // path -> link text
};

std::optional<Manifest> readManifest(const std::string& root) {
    auto node = Plist::readFile(Paths::join(root, kManifestPath), kMaxManifestBytes);
    const PlistDict* top = node ? node->dict() : nullptr;
    if (!top) return std::nullopt;
    const PlistNode* format = top->find("format");
    const PlistNode* files = top->find("files");
    const PlistNode* symlinks = top->find("symlinks");
    if (!format || format->string() != kFormat || !files || !files->dict() || !symlinks || !symlinks->dict())
        return std::nullopt;
    Manifest manifest;
    for (const auto& [path, value] : files->dict()->entries()) {
        const PlistData* digest = value.get<PlistData>();
        if (!digest || digest->bytes.size() != kDigestBytes) return std::nullopt;
        manifest.files.emplace(path, digest->bytes);
    }
    for (const auto& [path, value] : symlinks->dict()->entries()) {
        auto target = value.string();
        if (!target) return std::nullopt;
        manifest.symlinks.emplace(path, *target);
    }
    return manifest;
}

std::optional<std::string> rawDigest(const std::string& root, const std::string& relativePath) {
    auto hex = FileDigest::sha256(Paths::join(root, relativePath));
    if (!hex) return std::nullopt;
    return QByteArray::fromHex(QByteArray::fromStdString(*hex)).toStdString();
}

// The problem with one entry of the bundle as it is, apart from what the manifest says.
std::optional<std::string> structuralProblem(const std::string& root, const Entry& entry) {
    if (entry.kind == Entry::Kind::Special) return "special file: " + entry.relativePath;
    if (entry.kind == Entry::Kind::Symlink && !BundleContents::resolvesInside(root, entry.relativePath))
        return "symlink leaves the bundle: " + entry.relativePath;
    return std::nullopt;
}

}  // namespace

Check seal(const std::string& bundlePath) {
    auto root = resolvedFolder(bundlePath);
    if (!root) return refused("no bundle folder at " + bundlePath);
    std::string problem;
    auto entries = BundleContents::list(*root, &problem);
    if (!entries) return refused(problem);

    PlistDict files;
    PlistDict symlinks;
    for (const auto& entry : *entries) {
        if (entry.relativePath == kManifestPath) continue;
        if (auto structural = structuralProblem(*root, entry)) return refused(*structural);
        if (entry.kind == Entry::Kind::Symlink) {
            symlinks.set(entry.relativePath, PlistNode(entry.linkTarget));
            continue;
        }
        auto digest = rawDigest(*root, entry.relativePath);
        if (!digest) return refused("cannot read " + entry.relativePath);
        files.set(entry.relativePath, PlistNode(PlistData{*digest}));
    }
    PlistDict manifest;
    manifest.set("format", PlistNode(kFormat));
    manifest.set("files", PlistNode(std::move(files)));
    manifest.set("symlinks", PlistNode(std::move(symlinks)));

    const std::string folder = Paths::parent(Paths::join(*root, kManifestPath));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!Plist::writeFile(Paths::join(*root, kManifestPath), PlistNode(std::move(manifest)), Plist::Format::Xml))
        return refused("cannot write " + std::string(kManifestPath));
    // A name the manifest cannot carry faithfully would make the bundle fail later: find out now.
    return checkStatic(*root);
}

Check checkStatic(const std::string& bundlePath) {
    auto root = resolvedFolder(bundlePath);
    if (!root) return refused("no bundle folder at " + bundlePath);
    auto manifest = readManifest(*root);
    if (!manifest) return refused("not sealed: no readable " + std::string(kManifestPath));
    std::string problem;
    auto entries = BundleContents::list(*root, &problem);
    if (!entries) return refused(problem);

    std::size_t filesSeen = 0;
    std::size_t symlinksSeen = 0;
    for (const auto& entry : *entries) {
        if (entry.relativePath == kManifestPath && entry.kind == Entry::Kind::File) continue;
        if (auto structural = structuralProblem(*root, entry)) return refused(*structural);
        if (entry.kind == Entry::Kind::Symlink) {
            auto recorded = manifest->symlinks.find(entry.relativePath);
            if (recorded == manifest->symlinks.end()) return refused("symlink added: " + entry.relativePath);
            if (recorded->second != entry.linkTarget) return refused("symlink changed: " + entry.relativePath);
            ++symlinksSeen;
            continue;
        }
        auto recorded = manifest->files.find(entry.relativePath);
        if (recorded == manifest->files.end()) return refused("file added: " + entry.relativePath);
        if (rawDigest(*root, entry.relativePath) != recorded->second)
            return refused("file changed: " + entry.relativePath);
        ++filesSeen;
    }
    if (filesSeen != manifest->files.size() || symlinksSeen != manifest->symlinks.size()) {
        for (const auto& entry : *entries) {
            manifest->files.erase(entry.relativePath);
            manifest->symlinks.erase(entry.relativePath);
        }
        const std::string& missing =
            manifest->files.empty() ? manifest->symlinks.begin()->first : manifest->files.begin()->first;
        return refused("missing: " + missing);
    }
    return {true, {}};
}

}  // namespace platform::CodeSignature
