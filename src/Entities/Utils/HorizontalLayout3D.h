#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// Puts the active children of its object in a row along x, each as wide as its x scale.
class HorizontalLayout3D final : public Component {
    REFLECTED(HorizontalLayout3D);

public:
    enum class Alignment { Left, Center, Right };

    void Recalculate();

private:
    float _Spacing = 0;
    Alignment _Alignment = Alignment::Center;  ///< Which part of the row lies on the object.
};

}  // namespace Entities
