#include "Korrin/Utils/NoiseGen/Noise.h"

#include "Engine/Math/Math.h"

namespace Korrin {

namespace {

constexpr uint8_t SOURCE[Noise::RandomSize] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

static_assert([] {
    std::array<bool, Noise::RandomSize> seen{};
    for (const uint8_t value : SOURCE) seen[value] = true;
    return std::ranges::all_of(seen, std::identity());
}());

constexpr double SKEW = 1.0 / 3;
constexpr double UNSKEW = 1.0 / 6;

double FastFloor(double value) {
    return std::trunc(value) - (value < 0 ? 1 : 0);
}

/// The corners of the tetrahedron that holds a point of the cell.
std::array<glm::ivec3, 4> Corners(glm::dvec3 p) {
    const auto through = [](glm::ivec3 second, glm::ivec3 third) {
        return std::array{glm::ivec3(0), second, third, glm::ivec3(1)};
    };
    if (p.x >= p.y) {
        if (p.y >= p.z) return through({1, 0, 0}, {1, 1, 0});
        return p.x >= p.z ? through({1, 0, 0}, {1, 0, 1}) : through({0, 0, 1}, {1, 0, 1});
    }
    if (p.y < p.z) return through({0, 0, 1}, {0, 1, 1});
    return p.x < p.z ? through({0, 1, 0}, {0, 1, 1}) : through({0, 1, 0}, {1, 1, 0});
}

}  // namespace

void Noise::Randomize(int seed) {
    const auto mask = static_cast<uint8_t>(seed ^ seed >> 8 ^ seed >> 16 ^ seed >> 24);
    for (size_t i = 0; i < _random.size(); ++i) _random[i] = SOURCE[i % RandomSize] ^ mask;
}

float Noise::Evaluate(Vector3 point) const {
    const glm::dvec3 p = point;
    const glm::dvec3 skewed = p + (p.x + p.y + p.z) * SKEW;
    const glm::dvec3 cell(FastFloor(skewed.x), FastFloor(skewed.y), FastFloor(skewed.z));
    const glm::dvec3 inCell = p - (cell - (cell.x + cell.y + cell.z) * UNSKEW);
    const glm::ivec3 wrapped =
        glm::ivec3(Math::TruncateToInt(cell.x), Math::TruncateToInt(cell.y), Math::TruncateToInt(cell.z)) &
        (RandomSize - 1);

    double sum = 0;
    for (const glm::ivec3& corner : Corners(inCell)) {
        const glm::dvec3 away = inCell - glm::dvec3(corner) + (corner.x + corner.y + corner.z) * UNSKEW;
        const double falloff = 0.6 - glm::dot(away, away);
        if (falloff <= 0) continue;
        const glm::ivec3 at = wrapped + corner;
        const glm::dvec3 gradient = Grad3[_random[at.x + _random[at.y + _random[at.z]]] % Grad3.size()];
        sum += falloff * falloff * falloff * falloff * glm::dot(gradient, away);
    }
    return static_cast<float>(sum) * 32;
}

}  // namespace Korrin
