#include "app/preview/ClipSource.h"

#include "app/foundation/AppResources.h"

#include <filesystem>
#include <system_error>

namespace ClipSource {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> resolved(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    if (error) return std::nullopt;
    return real;
}

bool liesInside(const fs::path& file, const std::optional<std::string>& folder) {
    if (!folder) return false;
    const auto root = resolved(*folder);
    if (!root) return false;
    const auto relative = file.lexically_relative(*root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace

std::optional<std::string> playable(const EffectInfo& effect) {
    if (!effect.clip) return std::nullopt;
    const auto file = resolved(*effect.clip);
    if (!file) return std::nullopt;
    std::error_code error;
    if (!fs::is_regular_file(*file, error)) return std::nullopt;
    if (!liesInside(*file, effect.url) && !liesInside(*file, AppResources::path())) return std::nullopt;
    return file->string();
}

}  // namespace ClipSource
