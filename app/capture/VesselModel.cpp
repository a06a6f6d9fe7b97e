#include "app/capture/VesselModel.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace SaverSnapshot {

static_assert(std::endian::native == std::endian::little, "STL bytes are written in host order");

namespace {

constexpr float kAxisRadius = 1e-5f;
constexpr float kTinyNormal = 1e-12f;
constexpr float kPi = 3.1415925f;  // pi rounded down, as the angles have always been computed
constexpr std::size_t kHeaderBytes = 84;
constexpr std::size_t kFacetBytes = 50;

template <class Visit>
void forEachPiece(std::string_view text, char separator, Visit visit) {
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty()) visit(piece);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::optional<float> finiteFloat(std::string_view part) {
    if (part.size() > 1 && part.front() == '+' && part[1] != '-' && part[1] != '+') part.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

struct Vec {
    float x, y, z;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vec unitNormal(Vec a, Vec b, Vec c) {
    const Vec u = b - a, v = c - a;
    const Vec n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const float length = std::sqrt(n.z * n.z + (n.x * n.x + n.y * n.y));
    if (!(length > kTinyNormal)) return {0, 0, 1};
    return {n.x / length, n.y / length, n.z / length};
}

class FacetWriter {
public:
    explicit FacetWriter(char* out) : out_(out) {}
    void facet(Vec a, Vec b, Vec c) {
        put(unitNormal(a, b, c));
        put(a);
        put(b);
        put(c);
        std::memset(out_, 0, 2);
        out_ += 2;
    }

private:
    void put(Vec v) {
        const float xyz[3] = {v.x, v.y, v.z};
        std::memcpy(out_, xyz, sizeof xyz);
        out_ += sizeof xyz;
    }
    char* out_;
};

}  // namespace

Profile parseProfile(std::string_view text) {
    Profile points;
    bool tooMany = false;
    forEachPiece(text, ';', [&](std::string_view piece) {
        if (tooMany) return;
        float numbers[2] = {};
        int count = 0;
        forEachPiece(piece, ',', [&](std::string_view part) {
            if (const auto number = finiteFloat(part)) {
                if (count < 2) numbers[count] = *number;
                ++count;
            }
        });
        if (count != 2) return;
        if (points.size() == kMaxProfilePoints) tooMany = true;
        else points.emplace_back(numbers[0], numbers[1]);
    });
    if (tooMany) return {};
    return points;
}

std::string stlData(const Profile& profile, float mmPerUnit, int segments) {
    if (profile.size() < kMinProfilePoints || segments < 1) return {};
    struct Ring {
        float r, h;
    };
    std::vector<Ring> rings;
    rings.reserve(profile.size() + 2);
    for (const auto& [radius, height] : profile) rings.push_back({radius > 0 ? radius : 0.0f, height});
    if (rings.front().r > kAxisRadius) rings.insert(rings.begin(), Ring{0, rings.front().h});
    if (rings.back().r > kAxisRadius) rings.push_back(Ring{0, rings.back().h});

    std::uint64_t facetsPerTurn = 0;
    for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        facetsPerTurn += (rings[k].r > kAxisRadius) + (rings[k + 1].r > kAxisRadius);
    const std::uint64_t facets = facetsPerTurn * static_cast<std::uint64_t>(segments);
    if (facets > UINT32_MAX) return {};

    std::vector<float> cosines(segments), sines(segments);
    for (int j = 0; j < segments; ++j) {
        const float angle = ((static_cast<float>(j) / static_cast<float>(segments)) * 2.0f) * kPi;
        cosines[j] = std::cos(angle);
        sines[j] = std::sin(angle);
    }
    const auto vertex = [&](const Ring& ring, int j) {
        return Vec{(ring.r * cosines[j]) * mmPerUnit, (ring.r * sines[j]) * mmPerUnit, ring.h * mmPerUnit};
    };

    std::string bytes(kHeaderBytes + kFacetBytes * facets, '\0');
    const auto count = static_cast<std::uint32_t>(facets);
    std::memcpy(bytes.data() + 80, &count, sizeof count);
    FacetWriter writer(bytes.data() + kHeaderBytes);
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& lower = rings[k];
        const Ring& upper = rings[k + 1];
        for (int m = 0; m < segments; ++m) {
            const int next = (m + 1) % segments;
            if (lower.r > kAxisRadius) writer.facet(vertex(lower, m), vertex(lower, next), vertex(upper, m));
            if (upper.r > kAxisRadius) writer.facet(vertex(lower, next), vertex(upper, next), vertex(upper, m));
        }
    }
    return bytes;
}

}  // namespace SaverSnapshot
