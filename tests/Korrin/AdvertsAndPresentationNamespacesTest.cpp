// The advertising and presentation types sit in the whole of their namespace's path, each level inline, so that a
// lost level fails the build.
#include <type_traits>

#include "Korrin/Adverts/AAdsManager.h"
#include "Korrin/Adverts/AdsAnalyticsModule.h"
#include "Korrin/Adverts/AdsDebug/AdsManagerCheats.h"
#include "Korrin/Adverts/InGameAds/InGameAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/Adverts/Mediation/MediationAdverts.h"
#include "Korrin/Adverts/Utils/FallbackAdverts.h"
#include "Korrin/Adverts/Views/Banners.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Attributes/AttributeMultiplier.h"
#include "Korrin/Authoring/ToolAnnotations.h"
#include "Korrin/CameraUtils/CameraCutout.h"
#include "Korrin/CameraUtils/CameraShakeEventTrigger.h"
#include "Korrin/Diagnostics/FPSDisplay.h"
#include "Korrin/Render/BoundsProvider.h"
#include "Korrin/Render/LiveOffscreenRenderer.h"
#include "Korrin/Render/MeshMerge/MeshMerger.h"
#include "Korrin/Render/MeshModification/MeshUVModifications.h"
#include "Korrin/Render/Prerendering/PrerenderData.h"
#include "Korrin/Render/UI/PaintAnims.h"
#include "Korrin/Render/UI/UIColorizedEffect.h"
#include "Korrin/Utils/AssetReferences.h"
#include "Korrin/Utils/NoiseGen/Noise.h"

namespace {

using namespace Korrin;

// The short name on the right is found through the using-directive, which opens Korrin and the
// inline namespaces within it. Should Adverts stop being inline, IAds would no longer resolve
// there; should the level vanish, the qualified name on the left would fail instead.
static_assert(std::is_same_v<Korrin::Adverts::IAds, IAds>);
static_assert(std::is_same_v<Korrin::Adverts::AdvertsGlobalData, AdvertsGlobalData>);
// Two levels are at stake here: Adverts and Utils both have to be inline, since lookup stops at
// the first level that is not.
static_assert(std::is_same_v<Korrin::Adverts::Utils::FallbackAdverts, FallbackAdverts>);
static_assert(std::is_same_v<Korrin::Adverts::Managers::MultiSourceAdsManager, MultiSourceAdsManager>);
// The namespace is MediationAds although the header's folder is Mediation; the path checked is the
// one the code declares, not the one on disk.
static_assert(std::is_same_v<Korrin::Adverts::MediationAds::MediationAdverts, MediationAdverts>);
static_assert(std::is_same_v<Korrin::Adverts::InGameAds::InGameAdsManagerLoader, InGameAdsManagerLoader>);
static_assert(std::is_same_v<Korrin::Adverts::AdsDebug::AdsManagerCheats, AdsManagerCheats>);
static_assert(std::is_same_v<Korrin::Attributes::AttributeDefinition, AttributeDefinition>);
// Declared under Level, even though the header sits in Korrin/Attributes beside that of
// AttributeDefinition.
static_assert(std::is_same_v<Korrin::Level::AttributeMultiplier, AttributeMultiplier>);
static_assert(std::is_same_v<Korrin::CameraUtils::CameraCutout, CameraCutout>);
static_assert(std::is_same_v<Korrin::External::CameraShake::CameraShakeEventTrigger, CameraShakeEventTrigger>);
static_assert(std::is_same_v<Korrin::External::FPS_Stats::FPSDisplay, FPSDisplay>);
static_assert(std::is_same_v<Korrin::AssetReferences::AwakeAsyncSceneLoader, AwakeAsyncSceneLoader>);
static_assert(
    std::is_same_v<Korrin::AssetReferences::MigrateAssetReferenceFromAttribute, MigrateAssetReferenceFromAttribute>);
static_assert(std::is_same_v<Korrin::Render::BoundsProvider, BoundsProvider>);
static_assert(std::is_same_v<Korrin::Render::LiveOffscreenRenderer, LiveOffscreenRenderer>);
static_assert(std::is_same_v<Korrin::Render::MeshMerge::MeshMerger, MeshMerger>);
static_assert(std::is_same_v<Korrin::Render::MeshModification::MeshUVModification, MeshUVModification>);
// With three levels below Korrin, this breaks if Render, UI or PaintAnims alone loses its inline.
static_assert(std::is_same_v<Korrin::Render::UI::PaintAnims::PaintAnim, PaintAnim>);
static_assert(std::is_same_v<Korrin::Render::UI::ColorizeShader::UIColorizedEffect, UIColorizedEffect>);
static_assert(std::is_same_v<Korrin::Render::Prerendering::ObjectPrerenderDisabler, ObjectPrerenderDisabler>);
// Opening many namespaces at once has a price: a second Noise in another inline level would make
// the short name ambiguous, so a new type needs a name that is free in all of them.
static_assert(std::is_same_v<Korrin::NoiseGen::Noise, Noise>);

}  // namespace
