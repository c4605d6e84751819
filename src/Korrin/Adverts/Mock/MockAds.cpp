/*
 * Registers the settings of the simulated ad formats for reflection and checks their load times;
 * no ad is loaded or shown here. The app-open type and the preloading family each hand their time
 * range to one shared helper, which reports a bad range to the content check and corrects nothing.
 * The rest supports the simulation: ad infos whose format name is fixed by the factory used, a
 * banner flag that signals its changes, and an overlay whose sized form is built from the
 * full-screen one.
 */
#include "Korrin/Adverts/Mock/MockAds.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Korrin {

REFLECT(MockAdverts, AAdverts) {}

namespace {

/// A simulated load takes from 0 to 30 seconds, the shorter end first.
void CheckVirtualLoadTime(const MinMaxPair& time, ContentCheck& check) {
    // All three conditions must hold, and both bounds are inclusive. The default of 1 to 5 passes,
    // 5 to 1 fails on the order, and 10 to 31 fails on the upper bound.
    if (time.Min >= 0 && time.Max <= MOCK_MAX_VIRTUAL_LOAD_SECONDS && time.Min <= time.Max) return;
    check.Report(
        fmt::format("VirtualLoadTime must lie from 0 to {} seconds, its Min no larger than its Max; it is {} to {}",
                    MOCK_MAX_VIRTUAL_LOAD_SECONDS, time.Min, time.Max));
}

}  // namespace

REFLECT(MockAppOpenAds, Component) {
    type.Check(&MockAppOpenAds::CheckLoadTime);
    FIELD(_AutoLoad);
    FIELD(_TryLoadOnFailedShowRequest);
    FIELD(_VirtualLoadTime);
}

// The interstitial and video stand-ins were written before their fields had the underscore, and still read that way.
REFLECT(AMockPreloadingAds, Component) {
    type.Check(&AMockPreloadingAds::CheckLoadTime);
    FIELD(_AutoPreload).Alias("AutoPreload");
    FIELD(_AutoPreloadDelay).Alias("AutoPreloadDelay");
    FIELD(_ReloadAfterShown).Alias("ReloadAfterShown");
    FIELD(_VirtualLoadTime).Alias("VirtualLoadTime");
}

REFLECT(MockInterstitialAds, AMockPreloadingAds) {}
REFLECT(MockRewardedInterstitialAds, AMockPreloadingAds) {}
REFLECT(MockRewardedVideoAds, AMockPreloadingAds) {}

REFLECT(MockBannerAds, AMockPreloadingAds) {
    FIELD(_AutoOpenOnPreloadFinish);
}

void MockAppOpenAds::CheckLoadTime(ContentCheck& check) const {
    CheckVirtualLoadTime(_VirtualLoadTime, check);
}

void AMockPreloadingAds::CheckLoadTime(ContentCheck& check) const {
    CheckVirtualLoadTime(_VirtualLoadTime, check);
}

void MockBannerAds::SetIsSetToVisible(bool visible) {
    // The new value is stored before the comparison, so a listener that asks IsSetToVisible
    // already reads it. Setting the same value again raises no signal.
    if (std::exchange(_isSetToVisible, visible) != visible) OnSetToVisibleChangeSignal.Dispatch(visible);
}

Ref<MockAdsInfo> MockAdsInfo::CreateRewardedVideoInfo(std::string adUnitIdentifier) {
    return New<MockAdsInfo>(std::move(adUnitIdentifier), "RewardedVideo");
}

Ref<MockAdsInfo> MockAdsInfo::CreateRewardedInterstitialInfo(std::string adUnitIdentifier) {
    return New<MockAdsInfo>(std::move(adUnitIdentifier), "RewardedInterstitial");
}

Ref<MockAdsInfo> MockAdsInfo::CreateInterstitialInfo(std::string adUnitIdentifier) {
    return New<MockAdsInfo>(std::move(adUnitIdentifier), "Interstitial");
}

std::string MockAdsInfo::PrintInfo(std::string_view divider) const {
    // Argument 0 is the divider and is used after every entry, the last one included, so the text
    // ends with a divider.
    return fmt::format(
        "AdUnitIdentifier: {1}{0}AdFormat: {2}{0}NetworkName: {3}{0}Revenue: {4}{0}RevenuePrecision: {5}{0}", divider,
        _adUnitIdentifier, _adFormat, NetworkName(), Revenue(), RevenuePrecision());
}

SceneObject& MockUtils::ShowBlockingOverlay(Color color) {
    SceneObject& root = SceneObject::Create("ScreenBlocker");
    // Living in the persistent scene, the overlay is not tied to the scene that was open when it
    // was made.
    root.MoveToScene(Scene::Persistent());
    root.AddComponent<Canvas>();
    SceneObject& image = SceneObject::Create("Image", &root);
    image.AddComponent<Image>().SetColor(color);
    RectTransform::Of(image).FillParent();
    return root;
}

SceneObject& MockUtils::ShowBlockingOverlay(Color color, AnchorPresets anchor, PivotPresets pivot, Vector2 size) {
    SceneObject& root = ShowBlockingOverlay(color);
    // Relies on the image being the root's first child. The anchor, pivot and size set here
    // replace the FillParent layout.
    RectTransform& rect = RectTransform::Of(root.Child(0));
    RectTransformExtensions::SetAnchor(rect, anchor);
    RectTransformExtensions::SetPivot(rect, pivot);
    rect.SetSize(size);
    return root;
}

}  // namespace Korrin
