/*
 * Turns a link's parameters into a window or screen to open, with its context. Each Execute acts
 * as a gate: it checks that the target can be opened, ends early if not, and otherwise hands the
 * data to the base class's Execute. The overrides for window, screen, context and parameters
 * supply the target. Most of them resolve it again from the same data, so they still handle a
 * target that has gone since the gate; the step that opens a window by id stores its result in
 * _ResolvedWindow instead.
 */
#include "Entities/DeepLinking/GameDeepLinkSubActions.h"

#include "Engine/Core/ScopeExit.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Entities/BattlePass/BattlePassViews.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Seasons/SeasonModule.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Entities/Shop/ShopSections.h"
#include "Entities/SpecialOffers/SpecialOfferDefinitions.h"
#include "Entities/SpecialOffers/SpecialOfferManager.h"
#include "Entities/SpecialOffers/SpecialOfferViews.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Windows/WindowController.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(BattlePassDeepLinkSubAction, AWindowDeepLinkSubAction) {
    FIELD(_Window).Required();
    FIELD(_UnlockRequirement);
    // Not required: with no default, a link that names no pass ends in Execute, which stops on a
    // null id.
    FIELD(_DefaultSeasonModuleID);
}

REFLECT(SeasonalityWindowDeepLinkSubAction, AWindowDeepLinkSubAction) {}

REFLECT(ShopScreenDeepLinkSubAction, AScreenDeepLinkSubAction) {
    FIELD(_Section);
}

REFLECT(ShopWindowDeepLinkSubAction, AWindowDeepLinkSubAction) {
    FIELD(_Section);
}

REFLECT(SpecialOfferDeepLinkSubAction, AWindowDeepLinkSubAction) {
    FIELD(_WindowDefinition).Required();
}

REFLECT(WindowIdDeepLinkSubAction, AWindowDeepLinkSubAction) {}

namespace {

// Null when the key is absent; otherwise the value as the link has it, blank or padded included.
const std::string* RawParameter(const DeepLinkData& data, std::string_view key) {
    return data.Find(std::string(key));
}

// An absent translator gives null just as a failed lookup does, so callers have one case to
// handle.
Ref<SeasonModuleID> FindModuleID(const std::string& id) {
    const Weak<SeasonModuleIDTranslator> translator = SeasonModuleIDTranslator::Instance();
    return translator ? translator->TryGetDefinition(id) : nullptr;
}

Ref<AShopOpenContext> ShopContextFor(const DeepLinkData& data, const Ref<ShopSectionID>& fallback) {
    const std::optional<std::string> name = TrimmedParameter(data, "section");
    // The fallback serves only a link without a section name. A name that finds no section does
    // not return to it, but leads to the default empty context below.
    Ref<ShopSectionID> section = name ? ShopSections::TryGetSectionByID(*name) : fallback;
    if (section) return New<ShopOpenSectionContext>(std::move(section));
    return New<DefaultEmptyShopOpenContext>();
}

Task<bool> IsShopAvailable() {
    // Waiting holds a link that comes before the service is there, instead of dropping it.
    const Weak<ViewExtensions> views = co_await AGame::WaitForService<ViewExtensions>();
    co_return views->IsShopAvailable();
}

}  // namespace

std::optional<std::string> TrimmedParameter(const DeepLinkData& data, std::string_view key) {
    const std::string* value = RawParameter(data, key);
    // Blank counts as absent, which lets callers move on to their next key: with a "module" of two
    // spaces and an "id" of "x", ResolveModuleID looks up "x".
    if (!value || Strings::IsBlank(*value)) return std::nullopt;
    return std::string(Strings::Trim(*value));
}

// The battle pass.

Ref<SeasonModuleID> BattlePassDeepLinkSubAction::ResolveModuleID(const DeepLinkData& data) const {
    std::optional<std::string> id = TrimmedParameter(data, "module");
    if (!id) id = TrimmedParameter(data, "id");
    return id ? FindModuleID(*id) : _DefaultSeasonModuleID;
}

Task<> BattlePassDeepLinkSubAction::Execute(DeepLinkData data) {
    const Weak<SeasonalityManager> seasons = co_await AGame::WaitForService<SeasonalityManager>();
    if (!ConditionExtensions::TryEvaluate(_UnlockRequirement)) co_return;
    const Ref<SeasonModuleID> id = ResolveModuleID(data);
    // The default id is checked as well as a named one, so a link without an id opens nothing
    // while the default pass is not running.
    if (!id || !seasons->TryGetActiveUniqueModule<BattlePassSeasonModule>(*id)) co_return;
    co_await AWindowDeepLinkSubAction::Execute(std::move(data));
}

Ref<Object> BattlePassDeepLinkSubAction::ResolveWindowContext(const DeepLinkData& data) {
    // A window declared with another context type, or none, gets null instead of a context that it
    // does not take.
    if (ContextTypeOf(*_Window) != &TypeOf<BattlePassWindowContext>()) return nullptr;
    // A link that names no pass opens on the pass that earns; the default pass only has to run.
    const bool named = TrimmedParameter(data, "module") || TrimmedParameter(data, "id");
    return New<BattlePassWindowContext>(named ? ResolveModuleID(data) : nullptr);
}

// A season module's window.

IModuleWithWindow* SeasonalityWindowDeepLinkSubAction::FindModule(const DeepLinkData& data) const {
    const std::string* name = RawParameter(data, "module");
    const Ref<SeasonModuleID> id = name ? FindModuleID(*name) : nullptr;
    // This lookup does not wait, as its callers include plain overrides; Execute waits for the
    // manager before its own call.
    const Weak<SeasonalityManager> seasons = AGame::TryGetService<SeasonalityManager>();
    if (!id || !seasons) return nullptr;
    return Cast<IModuleWithWindow>(seasons->TryGetActiveUniqueModule<UniqueSeasonModule>(*id));
}

Task<> SeasonalityWindowDeepLinkSubAction::Execute(DeepLinkData data) {
    co_await AGame::WaitForService<SeasonalityManager>();
    Ref<WindowDefinition> window;
    Ref<Object> context;
    IModuleWithWindow* module = FindModule(data);
    // The module gives window and context together, but only the window matters for this test.
    // Both are dropped here, and GetWindow and ResolveWindowContext ask the module again.
    if (!module || !module->TryGetWindowWithContext(window, context) || !window) co_return;
    co_await AWindowDeepLinkSubAction::Execute(std::move(data));
}

Ref<WindowDefinition> SeasonalityWindowDeepLinkSubAction::GetWindow(const DeepLinkData& data) {
    Ref<WindowDefinition> window;
    Ref<Object> context;
    IModuleWithWindow* module = FindModule(data);
    return module && module->TryGetWindowWithContext(window, context) ? window : nullptr;
}

Ref<Object> SeasonalityWindowDeepLinkSubAction::ResolveWindowContext(const DeepLinkData& data) {
    Ref<WindowDefinition> window;
    Ref<Object> context;
    IModuleWithWindow* module = FindModule(data);
    return module && module->TryGetWindowWithContext(window, context) ? context : nullptr;
}

// The shop.

Task<> ShopScreenDeepLinkSubAction::Execute(DeepLinkData data) {
    if (co_await IsShopAvailable()) co_await AScreenDeepLinkSubAction::Execute(std::move(data));
}

Ref<IScreenDefinition> ShopScreenDeepLinkSubAction::GetScreen(const DeepLinkData&) {
    return GameplayGlobalData::Instance()->ShopScreen();
}

void ShopScreenDeepLinkSubAction::PopulateParams(const DeepLinkData& data, ScreenParams& parameters) {
    // A screen takes its section context as one of its parameters, where the shop window returns
    // the same kind of object from ResolveWindowContext.
    parameters.push_back(ShopContextFor(data, _Section));
}

Task<> ShopWindowDeepLinkSubAction::Execute(DeepLinkData data) {
    if (co_await IsShopAvailable()) co_await AWindowDeepLinkSubAction::Execute(std::move(data));
}

Ref<WindowDefinition> ShopWindowDeepLinkSubAction::GetWindow(const DeepLinkData&) {
    return GameplayGlobalData::Instance()->ShopWindow();
}

Ref<Object> ShopWindowDeepLinkSubAction::ResolveWindowContext(const DeepLinkData& data) {
    return ShopContextFor(data, _Section);
}

// A special offer.

namespace {

Ref<Economy::RedadSpecialOfferDefinition> FindActiveOffer(const DeepLinkData& data) {
    const std::string* id = RawParameter(data, "offer");
    const Weak<SpecialOfferManager> offers = AGame::TryGetService<SpecialOfferManager>();
    if (!id || !offers) return nullptr;
    for (const Ref<Economy::RedadSpecialOfferDefinition>& offer : offers->GetActiveOffers()) {
        // The match is exact, on the untrimmed value: "Pack1" does not find "pack1". The first
        // match in the list is taken.
        if (offer && offer->OfferID() == *id) return offer;
    }
    return nullptr;
}

}  // namespace

Task<> SpecialOfferDeepLinkSubAction::Execute(DeepLinkData data) {
    co_await AGame::WaitForService<SpecialOfferManager>();
    // The offer found here only decides whether to go on; ResolveWindowContext searches again, and
    // gives null if the offer is no longer active by then.
    if (FindActiveOffer(data)) co_await AWindowDeepLinkSubAction::Execute(std::move(data));
}

Ref<Object> SpecialOfferDeepLinkSubAction::ResolveWindowContext(const DeepLinkData& data) {
    const Ref<Economy::RedadSpecialOfferDefinition> offer = FindActiveOffer(data);
    return offer ? New<OfferWindowContext>(offer->SpecialOfferController(), offer) : nullptr;
}

// Any window.

Ref<WindowDefinition> WindowIdDeepLinkSubAction::TryResolveWindow(const DeepLinkData& data) {
    std::optional<std::string> id = TrimmedParameter(data, "id");
    // "window" is read only when "id" is absent or blank. With "id" as "a" and "window" as "b",
    // only "a" is looked up, even if it is unknown.
    if (!id) id = TrimmedParameter(data, "window");
    // Returns without a message of its own, as Execute logs a general warning for every null
    // result. The failures below therefore log two lines: the exact reason, then the general one.
    if (!id) return nullptr;
    const Weak<WindowDefinitionsProvider> provider = WindowDefinitionsProvider::Instance();
    if (!provider) {
        Debug::LogWarning("[DeepLink] Window definitions provider is not initialized.");
        return nullptr;
    }
    const Ref<WindowDefinition> window = provider->TryGetDefinition(*id);
    if (!window) {
        Debug::LogWarningFormat("[DeepLink] Window definition with id '{}' not found", *id);
        return nullptr;
    }
    // Being defined is not enough: the definition must also pass OpensFromLinks before a link can
    // open it by id.
    if (!OpensFromLinks(*window)) {
        Debug::LogWarningFormat("[DeepLink] Window '{}' is not opened by a link", *id);
        return nullptr;
    }
    // A window that needs a context would refuse to open, or open showing nothing.
    if (!OpensWithoutContext(*window)) {
        Debug::LogWarningFormat("[DeepLink] Window '{}' cannot be opened without a context", *id);
        return nullptr;
    }
    return window;
}

Task<> WindowIdDeepLinkSubAction::Execute(DeepLinkData data) {
    // Stored before the base class runs, because GetWindow ignores the link's data and returns
    // only this member.
    _ResolvedWindow = TryResolveWindow(data);
    if (!_ResolvedWindow) {
        Debug::LogWarning("[DeepLink] WindowIdDeepLinkSubAction could not resolve window id.");
        co_return;
    }
    // Lives in the coroutine's frame, so the member stays set while the awaited call below is
    // suspended and is cleared once it finishes or throws. It captures this, so the action must
    // outlive the run.
    const ScopeExit forget([this] { _ResolvedWindow = nullptr; });
    co_await AWindowDeepLinkSubAction::Execute(std::move(data));
}

}  // namespace Entities
