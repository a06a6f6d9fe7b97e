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

// Unit normals of the facets (A_i, B_i, C_i), i < count, given as coordinate rows: the cross
// product (B - A) x (C - A) divided by its length, (0, 0, 1) when that length is 1e-12 or less.
// Written row by row so that the compiler can do several facets at once, with the same results.
struct Normals {
    std::vector<float> x, y, z;
};

void unitNormals(int count, const float* ax, const float* ay, const float* az, const float* bx, const float* by,
                 const float* bz, const float* cx, const float* cy, const float* cz, Normals& out) {
    out.x.resize(count);
    out.y.resize(count);
    out.z.resize(count);
    float* nx = out.x.data();
    float* ny = out.y.data();
    float* nz = out.z.data();
    for (int i = 0; i < count; ++i) {
        const float ux = bx[i] - ax[i], uy = by[i] - ay[i], uz = bz[i] - az[i];
        const float vx = cx[i] - ax[i], vy = cy[i] - ay[i], vz = cz[i] - az[i];
        const float x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
        const float length = __builtin_sqrtf(z * z + (x * x + y * y));
        const bool flat = !(length > kTinyNormal);
        nx[i] = flat ? 0.0f : x / length;
        ny[i] = flat ? 0.0f : y / length;
        nz[i] = flat ? 1.0f : z / length;
    }
}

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
    // One ring's vertices at every angle (the last repeating the first, so the seam closes), as
    // separate coordinate rows, computed once for both ring pairs the ring belongs to.
    struct Turn {
        std::vector<float> x, y, z;
    };
    const auto turnRing = [&](const Ring& ring, Turn& out) {
        out.x.resize(segments + 1);
        out.y.resize(segments + 1);
        out.z.resize(segments + 1);
        for (int j = 0; j < segments; ++j) {
            out.x[j] = (ring.r * cosines[j]) * mmPerUnit;
            out.y[j] = (ring.r * sines[j]) * mmPerUnit;
            out.z[j] = ring.h * mmPerUnit;
        }
        out.x[segments] = out.x[0];
        out.y[segments] = out.y[0];
        out.z[segments] = out.z[0];
    };

    std::string bytes(kHeaderBytes + kFacetBytes * facets, '\0');
    const auto count = static_cast<std::uint32_t>(facets);
    std::memcpy(bytes.data() + 80, &count, sizeof count);
    char* out = bytes.data() + kHeaderBytes;
    Turn lower, upper;
    Normals low, up;
    turnRing(rings.front(), upper);
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        std::swap(lower, upper);
        turnRing(rings[k + 1], upper);
        const bool lowerOff = rings[k].r > kAxisRadius, upperOff = rings[k + 1].r > kAxisRadius;
        // Facet (lower m, lower m+1, upper m) and facet (lower m+1, upper m+1, upper m).
        if (lowerOff) unitNormals(segments, lower.x.data(), lower.y.data(), lower.z.data(), lower.x.data() + 1,
                                  lower.y.data() + 1, lower.z.data() + 1, upper.x.data(), upper.y.data(), upper.z.data(), low);
        if (upperOff) unitNormals(segments, lower.x.data() + 1, lower.y.data() + 1, lower.z.data() + 1, upper.x.data() + 1,
                                  upper.y.data() + 1, upper.z.data() + 1, upper.x.data(), upper.y.data(), upper.z.data(), up);
        for (int m = 0; m < segments; ++m) {
            const int n = m + 1;
            if (lowerOff) {
                const float record[12] = {low.x[m],   low.y[m],   low.z[m],   lower.x[m], lower.y[m], lower.z[m],
                                          lower.x[n], lower.y[n], lower.z[n], upper.x[m], upper.y[m], upper.z[m]};
                std::memcpy(out, record, sizeof record);
                out += kFacetBytes;
            }
            if (upperOff) {
                const float record[12] = {up.x[m],    up.y[m],    up.z[m],    lower.x[n], lower.y[n], lower.z[n],
                                          upper.x[n], upper.y[n], upper.z[n], upper.x[m], upper.y[m], upper.z[m]};
                std::memcpy(out, record, sizeof record);
                out += kFacetBytes;
            }
        }
    }
    return bytes;
}

}  // namespace SaverSnapshot
