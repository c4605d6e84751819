/*
 * Looks up the network's ad formats on its own object when it wakes and lets go of them when it is
 * destroyed, so the getters give null for a format that is not there.
 */
#include "Korrin/Adverts/AAdverts.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Scene.h"

namespace Korrin::inline Adverts {

REFLECT(AAdverts, Component) {
    FIELD(_SetDontDestroyOnLoad).Alias("SetDontDestroyOnLoad");
}

void AAdverts::OnWake() {
    _banner.FindOn(Owner());
    _interstitial.FindOn(Owner());
    _popup.FindOn(Owner());
    _rewardedVideo.FindOn(Owner());
    _rewardedInterstitial.FindOn(Owner());
    _offerWall.FindOn(Owner());
    _appOpen.FindOn(Owner());
    // Only an object without a parent is moved; a child stays where its parent is.
    if (_SetDontDestroyOnLoad && !Owner().Parent()) Owner().MoveToScene(Scene::Persistent());
}

void AAdverts::OnDestroy() {
    _banner = {};
    _interstitial = {};
    _popup = {};
    _rewardedVideo = {};
    _rewardedInterstitial = {};
    _offerWall = {};
    _appOpen = {};
}

}  // namespace Korrin::inline Adverts
