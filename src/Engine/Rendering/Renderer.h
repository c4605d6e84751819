#pragma once

#include <optional>
#include <span>
#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class DrawList;

/// A component that cameras see. It does no work in a frame that is not drawn.
class Renderer : public Component {
    REFLECTED(Renderer);

public:
    /// Those that are enabled.
    static std::span<Renderer* const> All();

    Color Tint = Color::WHITE;
    int SortingOrder = 0;  ///< Among things that blend, the higher draws later.

    /// This object's own value of a float, such as "Flash" or "Opacity"; see Material::ObjectFloats.
    virtual float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _Floats[name] = value; }
    void ClearFloats() { _Floats.clear(); }

    /// All of its own values. A mesh renderer that has been given a block takes a draw call of its own.
    MaterialPropertyBlock GetPropertyBlock() const;
    void SetPropertyBlock(MaterialPropertyBlock block);

    /// In the world; nothing for an effect, whose extent comes and goes.
    virtual std::optional<Bounds> WorldBounds() const { return std::nullopt; }
    virtual void Submit(DrawList& list) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    const OrderedMap<std::string, float>& Floats() const { return _Floats; }
    bool HasPropertyBlock() const { return _block != nullptr; }
    /// The block's "_Color".
    std::optional<Color> BlockColor() const;
    /// The tint, faded by the float "Opacity".
    Color FadedTint() const;
    /// The largest of the object's three scales in the world.
    float UniformScale() const;
    Bounds ToWorld(const Bounds& local) const;

private:
    OrderedMap<std::string, float> _Floats;

    std::unique_ptr<MaterialPropertyBlock> _block;  ///< Without its floats.
    size_t _place = 0;
};

}  // namespace Engine
