#pragma once

#include <deque>

#include "Engine/UI/Graphic.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Prelude.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Korrin::inline Render::inline UI::inline PaintAnims {

/// Lends each image that is being painted a material of its own; finished ones share one.
class PaintMaterialsManager final : public AServiceManager<PaintMaterialsManager> {
    REFLECTED(PaintMaterialsManager);

public:
    Ref<Material> GetPaintMaterialInstance();
    /// Its values stay as the last painting left them.
    void ReturnPaintMaterialInstance(Ref<Material> instance) { _pooledInstances.push_back(std::move(instance)); }
    const Ref<Material>& GetUIColorizedMaterial() const { return UIColorizedMaterial; }

private:
    Ref<Material> PaintMaterial;
    Ref<Material> UIColorizedMaterial;
    std::deque<Ref<Material>> _pooledInstances;
};

/// Reveals the image on its object as if by strokes of a brush: the dark parts of a map first.
class BasePaintAnim : public MeshEffect {
    REFLECTED(BasePaintAnim);

public:
    /// Undefined: no material of ours on the image; Instantiated: a copy of the paint material; Idle: the shared one.
    enum class MaterialState { Undefined, Instantiated, Idle };

    /// The paint shader's properties.
    static constexpr const char* BlendParam = "_BlendParam";
    static constexpr const char* BlendRadius = "_BlendRadius";
    static constexpr const char* BlendMap = "_BlendMap";
    /// Looked up when a painting is enabled and none is known yet, then shared by all of them, for as long as the
    /// engine runs.
    static Weak<Korrin::PaintMaterialsManager>& PaintMaterialsManager();

    virtual Ref<Sprite> PaintMap() const = 0;
    virtual void SetPaintMap(Ref<Sprite> map) = 0;
    /// The progress; finished at 1.
    virtual float PaintParameter() const = 0;
    virtual void SetPaintParameter(float parameter) = 0;
    /// How soft the wet edge is. Like the map, it is read when the painting begins.
    virtual float PaintRadius() const = 0;
    virtual void SetPaintRadius(float radius) = 0;

    /// The authored one, or else the one on this object.
    Engine::Image* Image();
    MaterialState GetMaterialState() const { return _materialState; }
    void UpdateMaterial();
    void ReturnMaterial();
    /// Tells the shader where in the map each corner is.
    void ModifyMesh(UIMesh& mesh) override;

protected:
    void OnEnable() override;
    void OnDestroy() override { ReturnMaterial(); }
    void OnFrameUpdate() override;

private:
    Weak<Engine::Image> _image;
    MaterialState _materialState = MaterialState::Undefined;
    Ref<Material> _borrowed;
};

/// A painting with values of its own.
class PaintAnim final : public BasePaintAnim {
    REFLECTED(PaintAnim);

public:
    Ref<Sprite> PaintMap() const override { return _paintMap; }
    void SetPaintMap(Ref<Sprite> map) override { _paintMap = std::move(map); }
    float PaintParameter() const override { return _paintParameter; }
    void SetPaintParameter(float parameter) override { _paintParameter = parameter; }
    float PaintRadius() const override { return _paintRadius; }
    void SetPaintRadius(float radius) override { _paintRadius = radius; }

private:
    float _paintParameter = 1;
    float _paintRadius = 0.067f;
    Ref<Sprite> _paintMap;
};

/// A painting that keeps in step with another.
class LinkedPaintAnim final : public BasePaintAnim {
    REFLECTED(LinkedPaintAnim);

public:
    void Link(PaintAnim* paintAnim);

    Ref<Sprite> PaintMap() const override { return ParamSource ? ParamSource->PaintMap() : nullptr; }
    void SetPaintMap(Ref<Sprite> map) override;
    float PaintParameter() const override { return ParamSource ? ParamSource->PaintParameter() : 0; }
    void SetPaintParameter(float parameter) override;
    float PaintRadius() const override { return ParamSource ? ParamSource->PaintRadius() : 0; }
    void SetPaintRadius(float radius) override;

    Weak<PaintAnim> ParamSource;

private:
    void OnFrameUpdate() override;
};

}  // namespace Korrin::inline Render::inline UI::inline PaintAnims
