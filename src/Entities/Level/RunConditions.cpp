/*
 * Offers the state of the current run to the condition system as two integer requirements and one
 * yes-or-no condition. The requirements read their number afresh whenever TryGetValue is called;
 * their listeners carry no value and only pass on that it may have changed. Services are looked up
 * at every call instead of being kept, and a missing one gives no value or false.
 */
#include "Entities/Level/RunConditions.h"

#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Skills/SkillManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {

REFLECT(CurrentSkillCountRequirement, AIntRequirement) {
    type.JsonName("SkillCountReq");
}

REFLECT(RunCoinsRequirement, AIntRequirement) {}
REFLECT(IsCurrentStageClearedCondition, Object) {}

namespace {

// Null means that there is no currency manager; the callers turn that into no listener or no
// value.
CurrencyPocket* RunCoinsPocket() {
    const auto wallet = AGame::Service<ICurrencyManager>();
    return wallet ? &*wallet->GetCurrencyPocket(CurrencyGlobalData::Instance()->RunCoins) : nullptr;
}

}  // namespace

void CurrentSkillCountRequirement::RegisterListeners() {
    const auto skills = AGame::Service<SkillManager>();
    if (!skills) return Log::Error("SkillManager service is not available.");
    skills->CurrentSkillsChanged.AddListener(this, &ARequirement::DispatchStateChanged);
}

void CurrentSkillCountRequirement::UnregisterListeners() {
    // Silent where registering logs an error, since without the service there is no signal to
    // leave.
    if (const auto skills = AGame::Service<SkillManager>()) {
        skills->CurrentSkillsChanged.RemoveListener(this, &ARequirement::DispatchStateChanged);
    }
}

std::optional<int> CurrentSkillCountRequirement::TryGetValue() const {
    const auto skills = AGame::Service<SkillManager>();
    if (!skills) return std::nullopt;
    return static_cast<int>(skills->CurrentSkills().size());
}

void RunCoinsRequirement::RegisterListeners() {
    if (auto* pocket = RunCoinsPocket())
        pocket->SignalOnCurrencyChange.AddListener(this, &ARequirement::DispatchStateChanged);
}

void RunCoinsRequirement::UnregisterListeners() {
    if (auto* pocket = RunCoinsPocket())
        pocket->SignalOnCurrencyChange.RemoveListener(this, &ARequirement::DispatchStateChanged);
}

std::optional<int> RunCoinsRequirement::TryGetValue() const {
    const auto* pocket = RunCoinsPocket();
    // Fractions are cut off, so 9.9 coins count as 9.
    return pocket ? std::optional(Math::TruncateToInt(pocket->Value())) : std::nullopt;
}

bool IsCurrentStageClearedCondition::Evaluate() const {
    const auto levels = AGame::Service<LevelManager>();
    // Outside a run there is no instance to ask, which counts as not cleared.
    return levels && levels->CurrentRunInstance() && levels->CurrentRunInstance()->IsStageCleared();
}

}  // namespace Entities
