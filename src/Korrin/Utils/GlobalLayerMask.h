#pragma once

#include <utility>

#include "Engine/Scene/Layers.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Utils {

/// One set of layers that several assets share.
class GlobalLayerMask final : public Asset {
    REFLECTED(GlobalLayerMask);

public:
    LayerMask Mask() const { return _LayerMask; }
    operator LayerMask() const { return _LayerMask; }
    /// The bits, layer 31 being the sign.
    operator int() const { return static_cast<int>(_LayerMask.Bits); }

private:
    LayerMask _LayerMask;
};

/// Tests and names of layers. A GlobalLayerMask will do for any mask.
namespace LayerExtensions {

/// The layer is taken modulo 32.
constexpr bool ContainsLayer(LayerMask mask, int layer) {
    return mask.Contains(layer & (Layers::COUNT - 1));
}
inline bool IsInLayerMask(const SceneObject& object, LayerMask mask) {
    return ContainsLayer(mask, object.Layer());
}
inline bool IsInLayerMask(const Component& component, LayerMask mask) {
    return IsInLayerMask(component.Owner(), mask);
}

/// Every layer that has a name, as a label such as "1: UI" with its number.
std::vector<std::pair<std::string, int>> GetLayersForDisplay();
std::string GetCommaSeparatedLayers(LayerMask mask);

}  // namespace LayerExtensions

}  // namespace Korrin::inline Utils
