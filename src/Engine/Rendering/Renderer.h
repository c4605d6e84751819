#pragma once

#include <optional>
#include <span>
#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/FloatFade.h"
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
    /// Also ends a fade of that float.
    void SetFloat(const std::string& name, float value);
    /// Starts a fade of one of its own floats in this frame, in place of any that float had. Its value is worked out
    /// only when it is read, so a fade costs nothing in the frames between; call it outside the physics steps.
    void FadeFloat(const std::string& name, const FloatFade& fade);
    void ClearFloats();

    /// All of its own values. A mesh renderer that has been given a block takes a draw call of its own.
    MaterialPropertyBlock GetPropertyBlock() const;
    void SetPropertyBlock(MaterialPropertyBlock block);

    /// In the world; nothing for an effect, whose extent comes and goes.
    virtual std::optional<Bounds> WorldBounds() const { return std::nullopt; }
    virtual void Submit(DrawList& list) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// With the fades' values of this frame.
    const OrderedMap<std::string, float>& Floats() const;
    bool HasPropertyBlock() const { return _block != nullptr; }
    /// The block's "_Color".
    std::optional<Color> BlockColor() const;
    /// The tint, faded by the float "Opacity".
    Color FadedTint() const;
    /// The largest of the object's three scales in the world.
    float UniformScale() const;
    Bounds ToWorld(const Bounds& local) const;

private:
    struct RunningFade {
        FloatFade Fade;
        double Start = 0;  ///< Game time.
    };

    /// Writes the fades' values into the floats, and lets go of those that have ended.
    void SettleFades() const;

    /// Written by a read while a fade runs.
    mutable OrderedMap<std::string, float> _Floats;
    mutable OrderedMap<std::string, RunningFade> _fades;

    std::unique_ptr<MaterialPropertyBlock> _block;  ///< Without its floats.
    size_t _place = 0;
};

}  // namespace Engine
