/*
 * Computes simplex noise by summing the contributions of the four corners of the tetrahedron
 * around a point. The seed only shuffles the table from which each corner draws its gradient, so
 * Randomize must have filled that table before Evaluate reads it, which the constructor sees to.
 * Evaluate changes nothing, and equal seeds and points give equal results.
 */
#include "Korrin/Utils/NoiseGen/Noise.h"

#include "Engine/Math/Math.h"

namespace Korrin::inline NoiseGen {

namespace {

// With 256 entries and 256 possible values, seeing every value proves that none occurs twice.
static_assert([] {
    std::array<bool, Noise::RandomSize> seen{};
    for (const uint8_t value : Noise::Source) seen[value] = true;
    return std::ranges::all_of(seen, std::identity());
}());

/// The corners of the tetrahedron that holds a point of the cell.
std::array<glm::ivec3, 4> Corners(glm::dvec3 p) {
    const auto through = [](glm::ivec3 second, glm::ivec3 third) {
        return std::array{glm::ivec3(0), second, third, glm::ivec3(1)};
    };
    // The path from (0,0,0) to (1,1,1) steps along the largest coordinate first: (0.5, 0.2, 0.3)
    // goes through (1,0,0) and (1,0,1).
    if (p.x >= p.y) {
        if (p.y >= p.z) return through({1, 0, 0}, {1, 1, 0});
        return p.x >= p.z ? through({1, 0, 0}, {1, 0, 1}) : through({0, 0, 1}, {1, 0, 1});
    }
    if (p.y < p.z) return through({0, 0, 1}, {0, 1, 1});
    return p.x < p.z ? through({0, 1, 0}, {0, 1, 1}) : through({0, 1, 0}, {1, 1, 0});
}

}  // namespace

double Noise::FastFloor(double value) {
    return std::trunc(value) - (value < 0 ? 1 : 0);
}

void Noise::Randomize(int seed) {
    // Seed 1234 has the bytes 210 and 4, which give the mask 214. Applying one mask to all values
    // keeps the table a permutation.
    const auto mask = static_cast<uint8_t>(seed ^ seed >> 8 ^ seed >> 16 ^ seed >> 24);
    for (size_t i = 0; i < _random.size(); ++i) _random[i] = Source[i % RandomSize] ^ mask;
}

float Noise::Evaluate(Vector3 point) const {
    const glm::dvec3 p = point;
    const glm::dvec3 skewed = p + (p.x + p.y + p.z) * F3;
    const glm::dvec3 cell(FastFloor(skewed.x), FastFloor(skewed.y), FastFloor(skewed.z));
    const glm::dvec3 inCell = p - (cell - (cell.x + cell.y + cell.z) * G3);
    const glm::ivec3 wrapped =
        glm::ivec3(Math::TruncateToInt(cell.x), Math::TruncateToInt(cell.y), Math::TruncateToInt(cell.z)) &
        (RandomSize - 1);

    double sum = 0;
    for (const glm::ivec3& corner : Corners(inCell)) {
        const glm::dvec3 away = inCell - glm::dvec3(corner) + (corner.x + corner.y + corner.z) * G3;
        const double falloff = 0.6 - glm::dot(away, away);
        if (falloff <= 0) continue;
        // A coordinate is at most 255 + 1 here, and adding a table value of at most 255 gives 511,
        // the table's last index.
        const glm::ivec3 at = wrapped + corner;
        const glm::dvec3 gradient = Grad3[_random[at.x + _random[at.y + _random[at.z]]] % Grad3.size()];
        sum += falloff * falloff * falloff * falloff * glm::dot(gradient, away);
    }
    return static_cast<float>(sum) * 32;
}

}  // namespace Korrin::inline NoiseGen
