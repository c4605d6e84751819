#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Reflection/Reflected.h"

namespace Engine {

/// The section of the settings that names the layers by which canvases are sorted, before their own orders count.
class SortingLayers final : public Object {
    REFLECTED(SortingLayers);

public:
    static constexpr const char* DEFAULT = "Default";

    /// How many layers in front of the default one it lies. An unknown name stands for the default layer.
    static int RankOf(std::string_view name);

private:
    std::vector<std::string> _Names{DEFAULT, "UI"};  ///< From the back to the front.
};

}  // namespace Engine
