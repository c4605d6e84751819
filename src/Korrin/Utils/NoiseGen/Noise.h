#pragma once

#include <array>

#include "Korrin/Prelude.h"

namespace Korrin {

/// Simplex noise in three dimensions.
class Noise {
public:
    static constexpr int RandomSize = 256;
    /// The directions of the gradients at the lattice's corners.
    static constexpr std::array<glm::dvec3, 12> Grad3 = {{{1, 1, 0},
                                                          {-1, 1, 0},
                                                          {1, -1, 0},
                                                          {-1, -1, 0},
                                                          {1, 0, 1},
                                                          {-1, 0, 1},
                                                          {1, 0, -1},
                                                          {-1, 0, -1},
                                                          {0, 1, 1},
                                                          {0, -1, 1},
                                                          {0, 1, -1},
                                                          {0, -1, -1}}};

    explicit Noise(int seed = 0) { Randomize(seed); }

    /// Only the exclusive or of the seed's four bytes matters.
    void Randomize(int seed);
    /// From about -1 to 1.
    float Evaluate(Vector3 point) const;

private:
    std::array<uint8_t, 2 * RandomSize> _random{};  ///< Twice over, so that no index needs wrapping.
};

}  // namespace Korrin
