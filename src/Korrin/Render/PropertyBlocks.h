#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Renderer;
}

namespace Korrin::inline Render {

/// A renderer's own shader values. Each change replaces whatever others have set on that renderer.
class AutoMatPropBlock final : public Object {
public:
    explicit AutoMatPropBlock(Renderer& renderer);

    float GetFloat(const std::string& propertyName) const { return _block.Floats.GetOr(propertyName); }
    void SetFloat(const std::string& propertyName, float value);
    void SetVector(const std::string& propertyName, Vector4 value);
    void ReapplyPropertyBlock();

    /// A number for the property's name, the same for every block of the run. Blocks here are keyed by name, so the
    /// number only stands for the name, as code that keeps property numbers expects.
    static int GetPropertyID(const std::string& propertyName);

private:
    Weak<Renderer> _renderer;
    MaterialPropertyBlock _block;
};

/// One number for a tween to drive, which a subclass spreads over property blocks.
class APropertyBlockTweenHelper : public Object {
public:
    explicit APropertyBlockTweenHelper(std::vector<Ref<AutoMatPropBlock>> propBlocks)
        : PropBlocks(std::move(propBlocks)) {}

    float GetValue() const { return _value; }
    void SetValue(float value) { OnValueChanged(_value = value); }

    const std::vector<Ref<AutoMatPropBlock>> PropBlocks;

protected:
    virtual void OnValueChanged(float value) = 0;

private:
    float _value = 0;
};

/// Sets one shader value of a renderer, and leaves its others.
namespace RendererHelper {

inline constexpr const char* DefaultColorPropertyName = "_Color";
inline constexpr const char* DefaultTexPropertyName = "_MainTex";

void SetPerRendererColor(Renderer& renderer, Color color,
                         const std::string& colorPropertyName = DefaultColorPropertyName);
void SetPerRendererTexture(Renderer& renderer, Ref<Sprite> tex);

}  // namespace RendererHelper

}  // namespace Korrin::inline Render
