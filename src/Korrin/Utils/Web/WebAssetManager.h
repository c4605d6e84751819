#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/DynamicSprites/DynamicSprites.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Prelude.h"
#include "Korrin/Utils/VisualPresets/AVisualSwitcher.h"
#include "Korrin/Utils/VisualPresets/VisualIDs.h"
#include "Korrin/Utils/VisualPresets/VisualPresets.h"

namespace Korrin::inline Utils::inline WebAssetFetch {

/// The picture at a web address. It is downloaded once, at the latest when it is first asked for, and never retried.
class WebSpriteAssetController final : public IDynamicSpriteAssetController {
public:
    WebSpriteAssetController(std::string url, bool loadInstantly);

    void TryStartLoading();
    Ref<Sprite> TryGetCurrentSprite() const override;
    DynamicSpriteState State() const override { return _state; }
    void Dispose() override { _cachedSprite = nullptr; }

private:
    void OnResult(const Ref<Sprite>& sprite);
    void OnError(const std::string& error);

    std::string _URL;
    DynamicSpriteState _state = DynamicSpriteState::InitializedNotLoading;
    Ref<Sprite> _cachedSprite;
};

/// Lets all who show one address share one download.
class WebAssetManager final : public ALoadableServiceManager<WebAssetManager> {
    REFLECTED(WebAssetManager);

public:
    Ref<WebSpriteAssetController> GetWebSprite(const std::string& url, bool loadInstantly);

private:
    Task<> LoadRoutine(ProgressCallback) override { co_return; }

    OrderedMap<std::string, Ref<WebSpriteAssetController>> _webSpriteControllers;
};

/// A slot whose value is the web address of a picture.
class DynamicSpriteVisualID final : public ABaseVisualID {
    REFLECTED(DynamicSpriteVisualID);

    Ref<IVisualPreset<>> CreatePreset() const override;
};

/// The addresses for such slots.
class DynamicSpriteVisualPreset final : public AVisualPreset<DynamicSpriteVisualID, std::string> {
    REFLECTED(DynamicSpriteVisualPreset);

public:
    Element CreateElement(DynamicSpriteVisualID& visualID) const override { return Element(&visualID); }
    std::string_view TypeLabel() const override { return "Dynamic Sprites"; }
    int SortOrder() const override { return 30; }
};

/// Gives a DynamicSpriteDisplay the picture at an address.
class DynamicSpriteVisualSwitcher final : public AVisualSwitcher<DynamicSpriteVisualID> {
    REFLECTED(DynamicSpriteVisualSwitcher);

public:
    int SortOrder() const override { return 30; }
    std::string_view TypeLabel() const override { return "Dynamic Sprites"; }
    bool FilterTarget(Object& object) const override { return Cast<DynamicSpriteDisplay>(&object); }
    /// Gives a dynamic sprite display the shared sprite of the address, which loads when the display asks for it.
    void ApplyValue(Object& target, const std::any& value) override;
};

}  // namespace Korrin::inline Utils::inline WebAssetFetch
