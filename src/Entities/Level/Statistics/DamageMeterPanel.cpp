/*
 * Shows the damage of each kind of tower as ranked rows, for the current wave or the whole run.
 * Hits, cleared rows and showing the panel only set _isStale; OnLateUpdate then calls Redraw if
 * the panel is open. Redraw sorts the sums kept by the analytics service and fills one row for
 * each kind, which ItemFor finds or creates. Rows stay until ClearItems, called on waking, on a
 * new run or wave, and on a tab change.
 */
#include "Entities/Level/Statistics/DamageMeterPanel.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Statistics/LevelAnalyticsController.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Entities {

REFLECT(DamageMeterItemDisplay, AViewBehaviour) {
    FIELD(_Slider);
    FIELD(_DamageValue);
    FIELD(_RedadVisual);
    FIELD(_RedadTierState);
}

REFLECT(DamageMeterPanel, ALevelViewBehaviour) {
    FIELD(_Template).Required();
    FIELD(_Content).Required();
    FIELD(_OpenButton).Required();
    FIELD(_CurrentWaveTabButton).Required();
    FIELD(_TotalTabButton).Required();
    FIELD(_TabState).Required();
    FIELD(_OpenedToggle).Required();
}

void DamageMeterItemDisplay::Display(const ARedadDefinition<>& redad, int tier, float damage, float totalDamage) {
    constexpr float SLIDE_SECONDS = 0.5f;
    if (_Slider) {
        // The slide of an earlier redraw may still be running, and two tweens would write the same
        // slider.
        Tweens::Kill(_Slider.Get());
        // Damage of 30 out of 120 fills 0.25 of the slider. With no damage at all the share is 0
        // instead of a division by zero.
        const float share = totalDamage > 0 ? damage / totalDamage : 0;
        Tweens::Property(*_Slider, &Slider::Value, &Slider::SetValue, share, SLIDE_SECONDS).SetEase(Ease::OutCubic);
    }
    if (_DamageValue) _DamageValue->SetText(Format("{0:F0}", damage));
    _RedadVisual.ApplyPresets(redad.Visual());
    // Applied after the kind's own presets, so the tier's look goes on top. A tier without data
    // keeps the general look.
    if (const RedadTierData<>* data = redad.TryGetTierData(tier)) _RedadVisual.ApplyPresets(data->Visual());
    // The state's id is built from the number: tier 2 applies "Tier2", and a tower off the wall
    // "Tier0".
    if (_RedadTierState) _RedadTierState->ApplyState(fmt::format("Tier{}", tier));
}

void DamageMeterPanel::OnWake() {
    ALevelViewBehaviour::OnWake();
    // Also removes children that were placed under the content in advance.
    ClearItems();
}

void DamageMeterPanel::OnShow() {
    ALevelViewBehaviour::OnShow();
    // Both live as long as the level's scene, as the panel does.
    if (!_analytics) _analytics = AGame::Service<LevelAnalyticsController>();
    if (!_levelManager) _levelManager = AGame::Service<LevelManager>();
    if (_analytics) _analytics->RedadDamageUpdated.AddListener(this, &DamageMeterPanel::OnDamage);
    _OpenButton->ClickedSignal.AddListener(this, &DamageMeterPanel::ToggleOpen);
    _CurrentWaveTabButton->ClickedSignal.AddListener(this, &DamageMeterPanel::SelectCurrentWaveTab);
    _TotalTabButton->ClickedSignal.AddListener(this, &DamageMeterPanel::SelectTotalTab);
    // Hits that landed while the panel was hidden were not heard, so the rows may be out of date.
    _isStale = true;
}

void DamageMeterPanel::OnHide() {
    ALevelViewBehaviour::OnHide();
    if (_analytics) _analytics->RedadDamageUpdated.RemoveListener(this, &DamageMeterPanel::OnDamage);
    if (_OpenButton) _OpenButton->ClickedSignal.RemoveListener(this, &DamageMeterPanel::ToggleOpen);
    if (_CurrentWaveTabButton)
        _CurrentWaveTabButton->ClickedSignal.RemoveListener(this, &DamageMeterPanel::SelectCurrentWaveTab);
    if (_TotalTabButton) _TotalTabButton->ClickedSignal.RemoveListener(this, &DamageMeterPanel::SelectTotalTab);
}

// The wave's start is heard for as long as the run is linked, so the rows are cleared while the panel is hidden too.
void DamageMeterPanel::OnRunInstanceLinked(RunInstance& run) {
    run.WaveStarted.AddListener(this, &DamageMeterPanel::OnWaveStarted);
    ClearItems();
}

void DamageMeterPanel::OnRunInstanceWillUnlink(RunInstance& run) {
    run.WaveStarted.RemoveListener(this, &DamageMeterPanel::OnWaveStarted);
}

void DamageMeterPanel::OnWaveStarted(int) {
    ClearItems();
}

void DamageMeterPanel::OnLateUpdate() {
    // The order of the test matters: a closed panel does not reach the exchange and keeps its
    // mark, so opening it is enough to bring a redraw.
    if (_isOpen && std::exchange(_isStale, false)) Redraw();
}

void DamageMeterPanel::ToggleOpen() {
    _isOpen = !_isOpen;
    _OpenedToggle->SetState(_isOpen);
}

void DamageMeterPanel::SelectTab(DamageMeterPanelTab tab) {
    _tab = tab;
    _TabState->ApplyState(tab);
    // Redraw never removes a row. Without this, a kind that has damage in the run but none in the
    // wave would stay listed after a change to the wave's tab.
    ClearItems();
}

void DamageMeterPanel::ClearItems() {
    // The list is emptied first, so ItemFor cannot return a row that is going away, and each row
    // is hidden at once, whenever its destruction takes effect.
    for (const Item& item : std::exchange(_items, {})) item.Display->Owner().SetActive(false);
    TransformExtensions::DestroyChildren(*_Content);
    _isStale = true;
}

void DamageMeterPanel::Redraw() {
    const Weak<LevelSceneHandler> scene = _levelManager ? _levelManager->GetLevelSceneHandler() : nullptr;
    if (!_analytics || !scene) return;
    const IRedadDamageAggregator* stats = &_analytics->CurrentWaveStats();
    if (_tab == DamageMeterPanelTab::Total) stats = &_analytics->GetLevelAggregativeStats();

    // A copy, since sorting the aggregator's own list would lose the order of first damage. The
    // stable sort relies on that order for ties: A 10, B 40, C 10 is shown as B, A, C.
    auto ranking = stats->DamageDealtPerRedad();
    std::ranges::stable_sort(ranking, std::greater(), &IRedadDamageAggregator::Share::Damage);
    const float total = stats->TotalDamageDealt();
    for (int rank = 0; const auto& [redad, damage] : ranking) {
        DamageMeterItemDisplay& item = ItemFor(*redad);
        // Existing rows are moved to their rank and not rebuilt, so a slider goes on from the
        // value it has.
        item.Owner().SetSiblingIndex(rank++);
        item.Display(*redad, scene->GetGridController()->GetHighestRedadTierOnGrid(*redad), damage, total);
    }
}

DamageMeterItemDisplay& DamageMeterPanel::ItemFor(ARedadDefinition<>& redad) {
    for (const Item& item : _items) {
        if (item.Redad == &redad) return *item.Display;
    }
    // The reference returned is to the display object and not to the list's entry, so it outlasts
    // a later growth of the list.
    _items.push_back({&redad, &Instantiate(*_Template, _Content.Get())});
    return *_items.back().Display;
}

}  // namespace Entities
