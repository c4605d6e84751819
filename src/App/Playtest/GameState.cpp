#include "App/Playtest/GameState.h"

#include <regex>

#include "App/Playtest/Reachable.h"
#include "App/StandIns/LocalConsent.h"
#include "App/StandIns/LocalGameServices.h"
#include "App/StandIns/LocalMediation.h"
#include "App/StandIns/LocalNotifications.h"
#include "App/StandIns/LocalOfferWall.h"
#include "App/StandIns/LocalPush.h"
#include "App/StandIns/LocalShareSheet.h"
#include "App/StandIns/LocalStore.h"
#include "App/StandIns/LocalUrlOpener.h"
#include "Engine/Application/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/VideoPlayer.h"
#include "Entities/Adverts/AdsManager.h"
#include "Entities/Base/Bestiary/BestiaryManager.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Base/Modules/CurrencyGeneratorModule.h"
#include "Entities/Base/Modules/OfflineEarningsModule.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Base/Skins/BuildingSkinManager.h"
#include "Entities/BattlePass/BattlePassSeasonModule.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Online/CloudSave.h"
#include "Entities/Online/QuonAuthenticationManager.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/RateApp/RateAppWithReward.h"
#include "Entities/Seasons/SeasonalityManager.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/SpecialOffers/SpecialOfferManager.h"
#include "Entities/Talents/TalentManager.h"
#include "Entities/Vip/VipManager.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageModeWrapper.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/News/NewsManager.h"
#include "Korrin/Purchasing/IAPManager.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace App::GameState {

using namespace Engine;

namespace {

Json Buttons() {
    Json names = Json::MakeArray();
    for (const ReachableButton& button : ReachableButtons()) names.Append(button.Name);
    return names;
}

Json Texts() {
    const std::vector<std::string> texts = VisibleTexts();
    return Json::MakeArray({texts.begin(), texts.end()});
}

/// The visible texts that a player cannot read whole: cut off by the screen's edge, past their room or with an
/// ellipsis.
Json CutTexts() {
    Json cut = Json::MakeArray();
    for (Text* text : Canvases::VisibleTexts()) {
        if (text->IsCut()) cut.Append(text->PlainText());
    }
    return cut;
}

/// Oldest first. One that is still loading or popping up is left out, so that whoever waits for it can tap at once.
/// Empty during start-up and a change, when no screen is ready for the player.
Json CurrentScreen() {
    const auto manager = Korrin::AGame::TryGetService<Korrin::ScreenManager>();
    return manager && !manager->IsChanging() ? manager->CurrentScreenID() : "";
}

Json Windows() {
    Json ids = Json::MakeArray();
    const auto manager = Korrin::AGame::TryGetService<Korrin::WindowManager>();
    if (!manager) return ids;
    for (const Ref<Korrin::WindowDetail>& window : manager->OpenedWindows()) {
        if (window->State() == Korrin::WindowState::Opened) ids.Append(window->GetWindowDefinition()->ID());
    }
    return ids;
}

/// The real balances by currency id.
Json Balances() {
    Json balances = Json::MakeObject();
    const auto currencies = Korrin::AGame::TryGetService<Korrin::ICurrencyManager>();
    if (!currencies) return balances;
    for (const auto& pocket : currencies->GlobalWallet().Pockets()) {
        const Korrin::CurrencyAmount held = pocket->GetCurrencyAmount();
        balances.Set(pocket->Definition()->UniqueID(),
                     held.IsWhole() ? Json(held.Value()) : Json(held.GetValue<double>()));
    }
    return balances;
}

/// The one that Play starts, from 1; 0 while the game is loading.
Json CurrentStage() {
    const auto world = Korrin::AGame::TryGetService<Entities::WorldManager>();
    return world ? world->GetCurrentStage()->StageNumber() : 0;
}

/// Over every stage and mode.
int CountStars(bool (Entities::StageModeWrapper::*test)(int) const) {
    using namespace Entities;
    int count = 0;
    for (const Ref<StageInstance>& stage : AGame::Service<WorldManager>()->StageInstances()) {
        for (const StageDiffMode mode : STAGE_DIFF_MODES) {
            const Ref<StageModeWrapper> chests = stage->GetModeInstance(mode);
            for (int star = 0; star < std::ssize(chests->Stars()); ++star) count += (*chests.*test)(star);
        }
    }
    return count;
}

/// Counts that may never go down.
Json Progress() {
    using namespace Entities;
    Json progress = Json::MakeObject();
    if (!AGame::IsLoaded()) return progress;
    progress.Set("stages", AGame::Service<WorldManager>()->HighestStageIndexCompleted() + 1);
    if (const auto profile = AGame::TryGetService<ILevelableProfileManager>()) progress.Set("level", profile->Level());
    progress.Set("stars", CountStars(&StageModeWrapper::IsStarRewardUnlocked));
    progress.Set("starChests", CountStars(&StageModeWrapper::IsStarRewardClaimed));
    int towerLevels = 0;
    for (const auto& tower : LoadoutManager::AllTowers()) towerLevels += tower->CurrentLoadoutLevel();
    progress.Set("towerLevels", towerLevels);
    progress.Set("talentLevels", AGame::Service<TalentManager>()->TotalLevel());
    return progress;
}

/// The skin each skinned building wears, by the building's id, and every skin owned.
Json BuildingSkins() {
    using namespace Entities;
    Json skins = Json::MakeObject();
    const auto service = Korrin::AGame::TryGetService<BuildingSkinManager>();
    if (!service) return skins;
    Json owned = Json::MakeArray();
    for (const Weak<ABuildingSkinModule<>>& module : service->SkinModules()) {
        if (!module || !module->AssociatedBuilding()) continue;
        const Ref<ABaseSkinDefinition> selected = module->SelectedSkin();
        skins.Set(module->AssociatedBuilding()->UniqueID(), selected ? selected->UniqueID() : "");
        for (const Ref<ABaseSkinDefinition>& skin : module->AllSkins()) {
            if (module->IsSkinUnlocked(skin.Get())) owned.Append(skin->UniqueID());
        }
    }
    skins.Set("owned", std::move(owned));
    return skins;
}

/// The kills of every creature counted, the tiers claimed, and whether any tier waits.
Json Bestiary() {
    using namespace Entities;
    Json bestiary = Json::MakeObject();
    const auto service = Korrin::AGame::TryGetService<BestiaryManager>();
    if (!service) return bestiary;
    int kills = 0;
    int claimed = 0;
    for (const Ref<EnemyDefinition>& enemy : service->SortedEnemies()) {
        kills += service->GetTotalKills(*enemy);
        claimed += service->GetClaimedTiers(*enemy);
    }
    bestiary.Set("kills", kills);
    bestiary.Set("claimed", claimed);
    bestiary.Set("unclaimed", service->HasUnclaimedReward());
    return bestiary;
}

/// Each building of the base: how far it is built, its level, its filled slots and its gathered intervals.
Json BaseBuildings() {
    using namespace Entities;
    Json buildings = Json::MakeObject();
    const auto map = Korrin::AGame::TryGetService<MapBuildingManager>();
    if (!map) return buildings;
    for (const Ref<BuildingDefinition>& building : map->Buildings()) {
        if (!building) continue;
        Json described = Json::MakeObject();
        if (const auto* construction = building->TryGetBuildingModule<ConstructionModule>()) {
            described.Set("state", std::string(EnumName(construction->CurrentState())));
        }
        if (const auto* upgrading = building->TryGetBuildingModule<UpgradingModule>()) {
            described.Set("level", upgrading->CurrentLevel());
        }
        if (const auto* generator = building->TryGetBuildingModule<CurrencyGeneratorModule>()) {
            described.Set("slots", generator->GeneratedStorageCount());
        }
        if (const auto* offline = building->TryGetBuildingModule<OfflineEarningsModule>()) {
            described.Set("intervals", offline->GeneratedIntervals());
        }
        buildings.Set(building->UniqueID(), std::move(described));
    }
    return buildings;
}

/// The tower cards held, which upgrades spend.
Json TowerCards() {
    if (!Korrin::AGame::IsLoaded()) return 0;
    int cards = 0;
    for (const auto& tower : Entities::LoadoutManager::AllTowers()) cards += tower->MaterialCount();
    return cards;
}

Json DescribePrice(const Korrin::CurrencyAmount& price) {
    Json described = Json::MakeObject();
    described.Set(price.CurrencyDefinition()->UniqueID(), price.Value());
    return described;
}

/// What the next of each upgrade bought between runs costs: the next talent (`talent`, null when none is left), and by
/// tower that is unlocked and not at its last level, its next level's `price` and whether the cards it asks are held.
Json UpgradePrices() {
    Json prices = Json::MakeObject();
    if (!Korrin::AGame::IsLoaded()) return prices;
    const auto& talents = *Korrin::AGame::Service<Entities::TalentManager>();
    prices.Set("talent", talents.AnyUpgradableTalents() ? DescribePrice(talents.GetCurrentPrice()) : Json());
    Json towers = Json::MakeObject();
    for (const auto& tower : Entities::LoadoutManager::UnlockedTowers()) {
        if (tower->IsAtMaxLoadoutLevel()) continue;
        Json next = Json::MakeObject();
        next.Set("price", DescribePrice(tower->GetNextUpgradePrice().Price));
        next.Set("cards", tower->HasEnoughMaterialForNextUpgrade());
        towers.Set(tower->UniqueID(), std::move(next));
    }
    prices.Set("towers", std::move(towers));
    return prices;
}

/// Whether the player has bought the game free of adverts, whether the game spares them for now, and how many
/// interstitials have been shown.
Json RemoveAds() {
    Json state = Json::MakeObject();
    const auto ads = Korrin::AGame::TryGetServiceAndCast<Korrin::IAds, Entities::AdsManager>();
    state.Set("owned", ads && ads->OwnsRemoveAds());
    state.Set("forced", ads && ads->ForceRemoveAds());
    state.Set("interstitialsShown", ads ? ads->InterstitialsShown() : 0);
    return state;
}

Json SpecialOffers() {
    Json state = Json::MakeObject();
    Json active = Json::MakeArray(), queued = Json::MakeArray();
    int shown = 0;
    if (const auto offers = Korrin::AGame::TryGetService<Entities::SpecialOfferManager>()) {
        for (const Entities::SpecialOfferEntry& entry : offers->GetActiveEntries())
            active.Append(entry.Offer->OfferID());
        for (const Entities::SpecialOfferEntry& entry : offers->QueuedRedadOffers())
            queued.Append(entry.Offer->OfferID());
        for (const auto& bundle : offers->Bundles())
            shown += static_cast<int>(bundle->DisplayedOffers().DisplayedOfferIds().size());
    }
    state.Set("active", std::move(active));
    state.Set("queued", std::move(queued));
    state.Set("shown", shown);
    return state;
}

/// Each tier: whether it runs, its seconds left, the days that a claim would pay and its state; and the energy maximum
/// that premium raises.
Json Membership() {
    Json state = Json::MakeObject();
    const Weak<Entities::VipManager> vip = Korrin::AGame::TryGetService<Entities::VipManager>();
    if (!vip) return state;
    for (const Entities::VipType tier : {Entities::VipType::Basic, Entities::VipType::Premium}) {
        Json entry = Json::MakeObject();
        entry.Set("active", vip->IsActive(tier));
        entry.Set("secondsLeft", vip->RemainingTime(tier).Ticks() / TimeSpan::TICKS_PER_SECOND);
        entry.Set("daysUnclaimed", vip->GetDaysUnclaimed(tier));
        entry.Set("state", EnumName(vip->GetMembershipState(tier)));
        state.Set(tier == Entities::VipType::Basic ? "basic" : "premium", entry);
    }
    const auto& energy = vip->Config()->EnergyCurrency();
    state.Set("energyMax", energy ? energy->RegenMax() : 0);
    return state;
}

/// What the game has recorded of its purchases: deliveries by product and the transactions that it completed, the
/// offers bought by id, and the tracks of the running passes that were bought.
Json Bought() {
    Json history = Json::MakeObject();
    size_t completed = 0;
    const auto purchasing = Korrin::AGame::TryGetServiceAndCast<Korrin::IPurchasingManager, Korrin::IAPManager>();
    if (const Korrin::PurchasingHistorySaveData* saved = purchasing ? purchasing->SaveData() : nullptr) {
        for (const auto& [product, entry] : saved->Counter) history.Set(product, entry._ClaimCount);
        completed = saved->Completed.size();
    }
    Json offers = Json::MakeObject();
    const auto* local =
        dynamic_cast<const Entities::LocalOfferManager*>(Korrin::AGame::TryGetService<Korrin::OfferManager>().Get());
    const Ref<LocalStoreListing> listing = Assets::TryLoad<LocalStoreListing>(LocalStore::LISTING);
    for (const LocalStoreProduct& product : listing ? listing->Products : std::vector<LocalStoreProduct>{}) {
        if (const int count = local ? local->OfferPurchasedCount(product.ID) : 0) offers.Set(product.ID, count);
    }
    Json tracks = Json::MakeArray();
    if (const auto seasons = Korrin::AGame::TryGetService<Entities::SeasonalityManager>()) {
        for (const Ref<Entities::SeasonInstance>& season : seasons->Seasons()) {
            for (const Ref<Entities::ASeasonModule>& module : season->Modules()) {
                const auto* pass = Cast<Entities::BattlePassSeasonModule>(module.Get());
                if (!pass) continue;
                for (const Entities::BattlePassTrackRecord& track : pass->Tracks()) {
                    const Ref<Entities::BattlePassTrackDefinition>& definition = track.TrackDefinition();
                    if (definition && !track.UnlockedByDefault() && pass->IsTrackUnlocked(*definition))
                        tracks.Append(definition->Key());
                }
            }
        }
    }
    Json state = Json::MakeObject();
    state.Set("history", std::move(history));
    state.Set("completed", completed);
    state.Set("offers", std::move(offers));
    state.Set("tracks", std::move(tracks));
    return state;
}

/// The passes of the running seasons by id, of the first season that has each as the windows find it: the tier that the
/// window shows, the points in all, whether the pass earns and how many of its rewards wait.
Json Passes() {
    Json passes = Json::MakeObject();
    const auto seasons = Korrin::AGame::TryGetService<Entities::SeasonalityManager>();
    if (!seasons) return passes;
    for (const Ref<Entities::SeasonInstance>& season : seasons->Seasons()) {
        if (!Entities::IsActiveState(season->CurrentState())) continue;
        for (const Ref<Entities::ASeasonModule>& module : season->Modules()) {
            auto* pass = Cast<Entities::BattlePassSeasonModule>(module.Get());
            if (!pass || !pass->IsActive() || passes.Find(pass->UniqueID())) continue;
            Json state = Json::MakeObject();
            state.Set("tier", pass->CurrentTier() + 1);
            state.Set("points", pass->CumulativeProgressPoints());
            state.Set("earning", pass->PointController().IsActive);
            state.Set("unclaimed", pass->GetNumberOfUnclaimedRewards());
            passes.Set(pass->UniqueID(), std::move(state));
        }
    }
    return passes;
}

/// The backend: where it is and whether the stand-in has taken it down, how far sign-in has come, and the player.
Json Backend() {
    Json state = App::LocalGameServices::Describe();
    const auto signIn = Korrin::AGame::TryGetService<Korrin::AuthenticationManager>();
    const auto* game = signIn ? Cast<Entities::QuonAuthenticationManager>(signIn.Get()) : nullptr;
    state.Set("signIn", game ? Json(game->SignInState()) : Json());
    state.Set("playerId", signIn && signIn->IsSignedIn() ? Json(signIn->PlayerId()) : Json());
    return state;
}

/// The news: how many there are and how many the player has not opened.
Json News() {
    Json state = Json::MakeObject();
    const auto news = Korrin::AGame::TryGetService<Korrin::NewsManager>();
    state.Set("count", news ? news->GetNewsCount() : 0);
    state.Set("unread", news ? news->GetNumberOfNewNews() : 0);
    return state;
}

/// The addresses of the videos that are playing.
Json Videos() {
    Json urls = Json::MakeArray();
    for (const VideoPlayer* player : Scene::FindComponents<VideoPlayer>()) {
        if (player->IsPlaying()) urls.Append(player->Url());
    }
    return urls;
}

/// The rating flow: how often it asked, whether the player rated and went to the store, and the one-time reward.
Json RateApp() {
    Json state = Json::MakeObject();
    const auto service = Korrin::AGame::TryGetService<Korrin::IRateAppManager>();
    const auto* rewarding = Cast<Entities::RateAppWithRewardManager>(service.Get());
    state.Set("shown", service ? service->NumTimesRateAppShown() : 0);
    state.Set("rated", service && service->UserRatedApp());
    state.Set("sentToStore", service && service->UserSentToRateOnStore());
    state.Set("rewardClaimed", rewarding && rewarding->ClaimedRateReward());
    return state;
}

/// The cloud save: whether this run read the cloud, the keys it synchronises, and those whose changes wait for upload.
Json CloudSave() {
    Json state = Json::MakeObject();
    const auto cloud =
        Korrin::AGame::TryGetServiceAndCast<Korrin::ICloudSaveData, Entities::SimpleSyncCloudSaveManager>();
    if (!cloud) return state;
    state.Set("read", cloud->HasDownloadedServerData());
    Json keys = Json::MakeArray();
    Json unsaved = Json::MakeArray();
    for (const auto& syncObject : cloud->SyncObjects()) {
        keys.Append(syncObject->SaveId());
        if (syncObject->IsDirty()) unsaved.Append(syncObject->SaveId());
    }
    state.Set("keys", std::move(keys));
    state.Set("unsaved", std::move(unsaved));
    return state;
}

/// The hero's glowstones: how many are owned, and for each loadout by its analytics id how many sit in its sockets and
/// how many its own inventory offers.
Json Glowstones() {
    using namespace Entities;
    Json gems = Json::MakeObject();
    const auto equipment = Korrin::AGame::TryGetService<SocketedEquipmentManager>();
    if (!equipment) return gems;
    gems.Set("owned", static_cast<int>(equipment->SaveData().AllGems().size()));
    Json sets = Json::MakeObject();
    for (const Ref<EquipmentSetDefinition>& set : SocketedEquipmentManager::AllEquipmentSetDefinitions()) {
        Json described = Json::MakeObject();
        described.Set("socketed", static_cast<int>(equipment->GetEquippedGems(set).size()));
        described.Set("inventory", static_cast<int>(equipment->GetUnequippedGemsInventory(set).size()));
        sets.Set(set->GetAnalyticsID().ToString(), std::move(described));
    }
    gems.Set("sets", std::move(sets));
    return gems;
}

struct StateField {
    std::string_view Name;
    Json (*Read)();
    /// Its value is the name of a place, or a list of them, that `wait-for` accepts.
    bool NamesPlaces = false;
};

/// A field must be readable at any moment, also while the game is loading.
constexpr StateField FIELDS[] = {
    {"screen", &CurrentScreen, true},
    {"windows", &Windows, true},
    {"buttons", &Buttons},
    {"texts", &Texts},
    {"cutTexts", &CutTexts},
    {"wallet", &Balances},
    {"stage", &CurrentStage},
    {"progress", &Progress},
    {"purchases", [] { return LocalStore::Current() ? LocalStore::Current()->Describe() : Json::MakeObject(); }},
    {"consent", [] { return LocalConsent::Current() ? LocalConsent::Current()->Describe() : Json::MakeObject(); }},
    {"ads", [] { return LocalMediation::Current() ? LocalMediation::Current()->Describe() : Json::MakeObject(); }},
    {"offerwall",
     [] { return LocalOfferWall::Current() ? LocalOfferWall::Current()->Describe() : Json::MakeObject(); }},
    {"backend", &Backend},
    {"notifications",
     [] { return LocalNotifications::Current() ? LocalNotifications::Current()->Describe() : Json::MakeObject(); }},
    {"push", [] { return LocalPush::Current() ? LocalPush::Current()->Describe() : Json::MakeObject(); }},
    {"cloud", &CloudSave},
    {"removeAds", &RemoveAds},
    {"membership", &Membership},
    {"bought", &Bought},
    {"passes", &Passes},
    {"specialOffers", &SpecialOffers},
    {"cards", &TowerCards},
    {"upgradePrices", &UpgradePrices},
    {"base", &BaseBuildings},
    {"skins", &BuildingSkins},
    {"bestiary", &Bestiary},
    {"gems", &Glowstones},
    {"openedUrls",
     [] {
         return Json::MakeArray({App::LocalUrlOpener::OpenedUrls().begin(), App::LocalUrlOpener::OpenedUrls().end()});
     }},
    {"news", &News},
    {"videos", &Videos},
    {"rateApp", &RateApp},
    {"share", &LocalShareSheet::Describe},
    {"objects", [] { return Json(Object::LiveCount()); }},
    {"errors", [] { return Json(Log::ErrorCount()); }},
    {"quit", [] { return Json(Application::QuitRequest().has_value()); }},
};

}  // namespace

Json Describe() {
    Json state = Json::MakeObject();
    for (const StateField& field : FIELDS) state.Set(field.Name, field.Read());
    return state;
}

Json Field(std::string_view name) {
    const auto field = std::ranges::find(FIELDS, name, &StateField::Name);
    if (field == std::end(FIELDS)) throw Exception("the state has no field '{}'", name);
    return field->Read();
}

Json Census() {
    Json census = Json::MakeObject();
    const std::string live = Object::DescribeLive();
    // The name of a template may have commas too, so an entry ends only before the next count.
    const std::regex entry(R"((\d+) (.+?)(?:, (?=\d+ )|$))");
    for (std::sregex_iterator each(live.begin(), live.end(), entry), end; each != end; ++each) {
        census.Set(each->str(2), std::stoi(each->str(1)));
    }
    return census;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const Text* text : Canvases::VisibleTexts()) texts.push_back(text->PlainText());
    return texts;
}

bool Shows(std::string_view name) {
    for (const StateField& field : FIELDS) {
        if (!field.NamesPlaces) continue;
        const Json places = field.Read();
        if (places.IsArray() ? std::ranges::count(places.Items(), Json(name)) > 0 : places == Json(name)) return true;
    }
    return FindButton(name).has_value();
}

}  // namespace App::GameState
