#pragma once

#include "Engine/Signals/Promise.h"
#include "Engine/Signals/Signal.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Korrin {

class AToggleableBehaviour;

inline namespace Utils {
inline namespace DynamicSprites {

/// How far a dynamic sprite has come.
enum class DynamicSpriteState { InitializedNotLoading, Loading, LoadedSuccesfully, FailedToLoad };

/// A sprite that may arrive later.
class IDynamicSpriteAssetController : public virtual Object {
public:
    /// Null while there is none.
    virtual Ref<Sprite> TryGetCurrentSprite() const = 0;
    virtual DynamicSpriteState State() const = 0;
    virtual void Dispose() {}

    Signal<> OnSpriteUpdated;
};

}  // namespace DynamicSprites
}  // namespace Utils

inline namespace DynamicSprites {

/// A sprite that is there from the start.
class ClassicDynamicSpriteAssetController final : public IDynamicSpriteAssetController {
public:
    explicit ClassicDynamicSpriteAssetController(Ref<Sprite> sprite) : _Sprite(std::move(sprite)) {}

    Ref<Sprite> TryGetCurrentSprite() const override { return _Sprite; }
    DynamicSpriteState State() const override;

private:
    Ref<Sprite> _Sprite;
};

/// A sprite that a promise brings.
class PromiseDynamicSpriteAsset final : public IDynamicSpriteAssetController {
public:
    explicit PromiseDynamicSpriteAsset(Promise<Ref<Sprite>>& promise);

    Ref<Sprite> TryGetCurrentSprite() const override { return _sprite; }
    DynamicSpriteState State() const override { return _state; }

private:
    void OnResolved(const Ref<Sprite>& sprite);

    Ref<Sprite> _sprite;
    DynamicSpriteState _state = DynamicSpriteState::InitializedNotLoading;
};

inline namespace UI {

/// Shows a dynamic sprite, and a fallback until there is one.
class DynamicSpriteDisplay final : public AViewBehaviour {
    REFLECTED(DynamicSpriteDisplay);

public:
    void SetDynamicSprite(Ref<IDynamicSpriteAssetController> asset);

private:
    void OnShow() override;
    void OnHide() override;
    void UpdateSprite();

    Weak<Image> _Image;
    Weak<AToggleableBehaviour> _LoadingToggle;
    Ref<Sprite> _FallbackSprite;

    Ref<IDynamicSpriteAssetController> _currentSpriteAssetController;
};

}  // namespace UI
}  // namespace DynamicSprites
}  // namespace Korrin
