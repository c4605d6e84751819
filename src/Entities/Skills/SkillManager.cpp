/*
 * Keeps the skills of a run and leads the player through the choices that add to them, one window
 * at a time. AddSkill and RestoreSkills put skills in, ResetState ends them all, and each of these
 * signals that skills and modifiers have changed. A choice runs as a coroutine: RunChoice waits in
 * TakeTurn until it may open its window, takes the result, and lets EndTurn either leave time
 * stopped for the next choice or start it again. _choicesInProgress counts the choices that hold
 * time, _isTurnTaken marks that one of them has the turn, and the token of _choices drops them all
 * together.
 */
#include "Entities/Skills/SkillManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Entities/Level/GameplayEvents.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Speed/TimeScaleManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/Generation/ForcedSkillRequests.h"
#include "Entities/Skills/Generation/SkillGenerationStrategy.h"
#include "Entities/Skills/SkillDefinitions.h"
#include "Entities/Skills/SkillEvents.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(SkillManager, ALoadableServiceManager) {
    FIELD(_SkillChoiceWindow);
    FIELD(_EliteSkillChoiceWindow);
    FIELD(_MultiSkillChoiceWindow);
    // GenerateChoiceBundle dereferences the strategy and the rarity weight table without a test,
    // so both must be set.
    FIELD(_SkillGenerationStrategy).Required();
    FIELD(_RecentlyGeneratedSkillsCapacity);
    FIELD(_DefaultRarityWeightTable).Required();
    FIELD(_DefaultSkillGenerationParams);
    FIELD(_RerollSkillGenerationParams);
    FIELD(_EliteSkillGenerationParams);
    FIELD(_EliteSkillChoiceWaitTime);
    FIELD(_EliteSkillChoiceTakeAllCost);
    FIELD(_EliteSkillChoiceLowOnRerollsThreshold);
}

REFLECT(SkillManagerCheats, Component) {
    FIELD(_SpawnNewRedadSkill);
    FIELD(_UpgradeRedadSkills);
}

namespace {

LevelStateType CurrentLevelState() {
    const Weak<LevelStateController> states = AGame::Service<LevelManager>()->LevelStates();
    return states ? states->CurrentStateType() : LevelStateType::Undefined;
}

// A missing state controller reads as Undefined and counts as over, so an open choice does not
// wait on a level that is gone.
bool IsBattleOver() {
    const LevelStateType state = CurrentLevelState();
    return state == LevelStateType::AfterLevel || state == LevelStateType::Undefined;
}

bool IsBattleSuspended() {
    const Weak<LevelStateController> states = AGame::Service<LevelManager>()->LevelStates();
    return states && states->IsBattleSuspended();
}

bool IsAnyWindowOpen() {
    return !AGame::Service<WindowManager>()->OpenedWindows().empty();
}

void ResumeTimeImmediately() {
    if (const Weak<TimeScaleManager> time = AGame::Service<TimeScaleManager>()) time->ResumeTimeImmediately();
}

}  // namespace

// LoadRoutine uses the modifier and currency managers at once, and skills that end in ResetState
// look for the ModBehaviourManager.
void SkillManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    dependencies.Add<LevelManager, ModifierManager, ModBehaviourManager, ICurrencyManager>();
}

Task<> SkillManager::LoadRoutine(ProgressCallback) {
    ResetState();
    _modifierManager = AGame::Service<ModifierManager>();
    _modifierManager->AddProvider(this);
    _currencyManager = AGame::Service<ICurrencyManager>();
    // Reading a window's content takes longer than a frame of battle has, so it is done while the game loads.
    for (const Ref<WindowDefinition>& window : {_SkillChoiceWindow, _EliteSkillChoiceWindow, _MultiSkillChoiceWindow}) {
        if (window) window->TemplateReference().Load();
    }
    co_return;
}

Task<> SkillManager::PrepareChoiceWindow(SkillChoiceType type) {
    return AGame::Service<WindowManager>()->PrepareWindow(GetSkillChoiceWindowDefinition(type));
}

// The tokens are cancelled first, because waiting choices still refer to this manager. The
// modifier manager is held weakly and may have been destroyed before.
void SkillManager::OnDestroy() {
    _choices.Cancel();
    _resumeTime.Cancel();
    if (_modifierManager) _modifierManager->RemoveProvider(this);
    ALoadableServiceManager::OnDestroy();
}

// The skill passed in is the one that judges. A SpawnNewRedadSkillInstance is compatible with
// nothing, so asking with one gives null.
Ref<ASkillInstance> SkillManager::TryGetCurrentSkill(const ASkillInstance& skill) const {
    const auto found =
        std::ranges::find_if(_currentSkills, [&](const auto& each) { return skill.IsCompatible(*each); });
    return found != _currentSkills.end() ? *found : nullptr;
}

// Refuses only an instance that is already held; a second instance of the same definition is
// accepted. The skill must not be null.
void SkillManager::AddSkill(const Ref<ASkillInstance>& skill) {
    if (std::ranges::count(_currentSkills, skill) > 0) {
        return Debug::LogErrorFormat("Skill instance already added ({0})", skill->TypeName());
    }
    _currentSkills.push_back(skill);
    // The counter is not set back by ResetState, so ids do not repeat between runs: after 0, 1 and
    // 2 in one run, the next begins at 3. Modifier ids are built from them.
    skill->Initialize(_nextSkillInstanceID++);
    skill->OnAdded();
    AGame::GlobalEventAggregator().Trigger(GameplayEvents::SkillChoiceSelectedEvent{skill});
    // The run's record is updated before the announcement, so that listeners to the signals find
    // the new skill there too.
    if (const Ref<RunInstance>& run = AGame::Service<LevelManager>()->CurrentRunInstance()) {
        run->SetCurrentSkills(_currentSkills);
    }
    AnnounceSkills();
}

// Passes over null, invalid and already held entries. Each skill gets a fresh id, and the
// announcement is made once after the loop, so that modifiers are not worked out again for each
// skill.
void SkillManager::RestoreSkills(SkillList skills) {
    for (const Ref<ASkillInstance>& skill : skills) {
        if (!skill || !skill->IsValid() || std::ranges::count(_currentSkills, skill) > 0) continue;
        _currentSkills.push_back(skill);
        skill->Initialize(_nextSkillInstanceID++);
    }
    AnnounceSkills();
}

void SkillManager::ResetState() {
    // The list is emptied before the first Terminate, so code that asks for the current skills
    // meanwhile finds none. The unlocked skills are not touched by a reset.
    for (const Ref<ASkillInstance>& skill : std::exchange(_currentSkills, {})) skill->Terminate();
    AnnounceSkills();
    _forcedSkillRequests.clear();
    _recentlyGeneratedSkills.clear();

    // The choices that are dropped here would have given time back.
    if (IsSkillChoiceInProgress() || _isTurnTaken) ResumeTimeImmediately();
    // Choices still waiting hold the old token and stop. They never reach EndTurn, so the turn and
    // the count must be cleared here.
    _choices.Restart();
    _isTurnTaken = false;
    // Told like any other change: a requirement or a level bar that heard the choice begin must hear it end, or it
    // would go on thinking the next run waits for a choice.
    SetChoicesInProgress(0);
}

void SkillManager::AnnounceSkills() {
    CurrentSkillsChanged.Dispatch();
    ModifiersUpdatedSignal.Dispatch(*this);
}

ModifierList SkillManager::GetCurrentModifiers() {
    ModifierList modifiers;
    for (const Ref<ASkillInstance>& skill : _currentSkills) {
        // GetModifiers returns a list by value, so moving out of it leaves the cache of an
        // UpgradeRedadSkillInstance whole.
        std::ranges::move(skill->GetModifiers(this), std::back_inserter(modifiers));
    }
    return modifiers;
}

void SkillManager::OpenSkillChoiceWindow(Ref<SkillChoiceWindowContext> context, std::string source, bool delay) {
    // The token is taken now and not when the turn comes, which ties the choice to the run that
    // asked for it.
    RunChoice(std::move(context), std::move(source), delay, _choices.Token());
}

Task<> SkillManager::RunChoice(Ref<SkillChoiceWindowContext> context, std::string source, bool delay,
                               CancellationToken token) {
    // The choice is not counted during this delay, so the battle goes on until TakeTurn.
    if (delay && _EliteSkillChoiceWaitTime.IsToggled()) co_await Delay(_EliteSkillChoiceWaitTime.Value(), token);
    co_await TakeTurn(token);

    const LevelStateType state = CurrentLevelState();
    // The level may have ended during the wait. TakeTurn has already counted this choice and given
    // it the turn, so both must be handed back before leaving.
    if (state != LevelStateType::Initial && state != LevelStateType::Battle) {
        SetChoicesInProgress(_choicesInProgress - 1);
        co_return EndTurn();
    }

    const SkillChoiceType type = context->GetSkillChoiceType();
    const Ref<WindowDetail> window = GetSkillChoiceWindowDefinition(type)->OpenWindow(context);
    // Asked at once: once the window has closed, its detail may be taken for another window.
    const Task<WindowReturnData> closing = window->WaitForClosing();
    const Task<WindowReturnData> closed = window->WaitForClosed();
    AGame::GlobalEventAggregator().Trigger(GameplayEvents::SkillChoiceOpenedEvent{});
    // A battle can end while its choice is still opening, when the level's closing of every window does not reach
    // it. The choice belongs to its battle and goes with it, as it does when the choices are dropped.
    co_await Until([closing, token] { return closing.IsDone() || token.IsCanceled() || IsBattleOver(); });
    const auto windows = AGame::Service<WindowManager>();
    // If the wait ended through cancellation or the end of the battle, the window is still open.
    // Closing it here lets the wait for its result finish.
    if (windows && !closing.IsDone()) windows->CloseWindowImmediately(*window);
    const WindowReturnData result = co_await closing;
    // A dropped choice leaves at this point. ResetState has already set the count to zero, and
    // lowering it again would give -1 or take away a choice of the next run.
    token.ThrowIfCanceled();
    // The count falls as soon as the window begins to close, but the turn is kept until EndTurn.
    SetChoicesInProgress(_choicesInProgress - 1);

    if (CurrentLevelState() == LevelStateType::Battle) {
        if (type == SkillChoiceType::Elite) {
            // A window that closes without a bool result, as one closed by force may, counts as
            // not having taken all.
            const bool tookAll = result.TryCastResult<bool>().value_or(false);
            AGame::GlobalEventAggregator().Trigger(EventTakeAllSkillChoice{source, tookAll ? "1" : "0"});
        }
        // Waiting for the window to be gone keeps the next choice from opening over it.
        co_await closed;
        token.ThrowIfCanceled();
    }
    EndTurn();
}

// Suppose A comes first: the count goes to 1 and A stops time. B arrives, raises it to 2 and waits
// for the turn. When A closes, the count is 1, so EndTurn frees the turn without starting time. B
// closes, the count is 0, and time resumes.
Task<> SkillManager::TakeTurn(CancellationToken token) {
    // A slow return of time begun by the last EndTurn would work against the stop below.
    _resumeTime.Cancel();
    // One that queues behind another choice counts at once, so that time stays stopped between their windows.
    co_await Until([this] { return IsSkillChoiceInProgress() || _isTurnTaken || !IsAnyWindowOpen(); }, token);
    // Must be read before the count is raised, as afterwards no choice would look like the first.
    const bool isFirst = !IsSkillChoiceInProgress() && !_isTurnTaken;
    SetChoicesInProgress(_choicesInProgress + 1);

    co_await While([this] { return _isTurnTaken; }, token);
    _isTurnTaken = true;
    if (isFirst) co_await AGame::Service<TimeScaleManager>()->StopTimeGradually();
    // Tested again, because another window may have opened or the battle been suspended while this
    // choice waited or time slowed down.
    co_await While([] { return IsAnyWindowOpen() || IsBattleSuspended(); }, token);
}

void SkillManager::EndTurn() {
    _isTurnTaken = false;
    if (IsSkillChoiceInProgress()) return;
    if (CurrentLevelState() != LevelStateType::Battle) return ResumeTimeImmediately();
    // The fresh token lets the next TakeTurn break off this gradual return.
    AGame::Service<TimeScaleManager>()->ResumeTimeGradually(_resumeTime.Restart());
}

// Dispatches only when the answer changes: 0 to 1 and 1 to 0 are told, 1 to 2 is not. The count is
// stored first, so listeners read the new state.
void SkillManager::SetChoicesInProgress(int count) {
    const bool wasInProgress = IsSkillChoiceInProgress();
    _choicesInProgress = count;
    if (IsSkillChoiceInProgress() != wasInProgress) SkillChoiceInProgressChangedSignal.Dispatch();
}

const Ref<WindowDefinition>& SkillManager::GetSkillChoiceWindowDefinition(SkillChoiceType type) const {
    switch (type) {
        case SkillChoiceType::DefaultOnLevelUp: return _SkillChoiceWindow;
        case SkillChoiceType::MultiOnBattleStart: return _MultiSkillChoiceWindow;
        case SkillChoiceType::Elite: return _EliteSkillChoiceWindow;
    }
    // Reached only by a value outside the enum cases above. With no default label, a compiler can
    // warn when a new type is left out.
    Debug::LogErrorFormat("[SkillManager] Unknown skill choice type: {0}. Defaulting to {1}", static_cast<int>(type),
                          "_SkillChoiceWindow");
    return _SkillChoiceWindow;
}

// Relies on the currency manager that LoadRoutine stores, so it must not be called before loading.
bool SkillManager::IsLowOnRerolls() const {
    return !_currencyManager->HasEnoughCurrency(_EliteSkillChoiceLowOnRerollsThreshold);
}

SkillList SkillManager::GenerateChoiceBundle(int countToGenerate, const SkillGenerationParams& parameters) {
    SkillGenerationContext context(countToGenerate, parameters, _currentSkills, _recentlyGeneratedSkills,
                                   _RecentlyGeneratedSkillsCapacity, *_DefaultRarityWeightTable, _forcedSkillRequests);
    return _SkillGenerationStrategy->GenerateSkills(context);
}

// Requests pile up in the order made, and ResetState clears them all.
void SkillManager::RequestSkill(const AForcedSkillRequest& request) {
    _forcedSkillRequests.push_back(request.GetCopy());
}

// If column 1 holds A, a call with definition B and columns 1 and 2 leaves A and B in column 1 and
// B alone in column 2. Columns that are not named keep what they have.
void SkillManager::RecordUnlockedSkill(std::span<const Ref<ASkillDefinition>> definitions,
                                       std::span<const int> columns) {
    const std::vector<Ref<ASkillDefinition>> unlocked(definitions.begin(), definitions.end());
    const auto hasRecord = [this](int column) {
        return std::ranges::count(_unlockedSkills, column, &UnlockedSkillsRecord::ColumnIndex) > 0;
    };
    if (_unlockedSkills.empty()) {
        for (const int column : columns) _unlockedSkills.push_back({column, unlocked});
        return;
    }
    for (const int column : columns) {
        // New records start with the full list, so the merge below finds nothing to add to them.
        if (!hasRecord(column)) _unlockedSkills.push_back({column, unlocked});
    }
    for (UnlockedSkillsRecord& record : _unlockedSkills) {
        if (std::ranges::count(columns, record.ColumnIndex) == 0) continue;
        for (const Ref<ASkillDefinition>& definition : unlocked) {
            if (std::ranges::count(record.Skills, definition) == 0) record.Skills.push_back(definition);
        }
    }
}

}  // namespace Entities
