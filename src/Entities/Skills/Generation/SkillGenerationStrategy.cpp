/*
 * Builds one skill offer column by column. GenerateSkills first advances the forced requests, then
 * tries the due ones for each column in order and falls back on a weighted draw from the roll
 * table. A result goes into the context before the next column is handled, so later skills can see
 * what this offer already holds. The pending requests belong to the caller, so countdowns and
 * removals made here carry over to the next offer.
 */
#include "Entities/Skills/Generation/SkillGenerationStrategy.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/Generation/ForcedSkillRequests.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Entities {

REFLECT(ASkillGenerationStrategy, Asset) {}

REFLECT_STRUCT(ColumnRecord) {
    FIELD(_ColumnIndexes).Json("ColumnIndexes").Replace();
    FIELD(_Skills).Json("Skills").Replace();
}

REFLECT(RollTableSkillGenerationStrategy, ASkillGenerationStrategy) {
    FIELD(_Records).Json("records").Replace();
    FIELD(_unlockedRecords).Replace();
}

namespace {

/// Brings every waiting request one offer nearer, and gives those whose turn it is.
ForcedSkillRequestList CountDown(const ForcedSkillRequestList& pending) {
    // The delay is tested before it is lowered, so a request that reaches 0 here is due at the
    // next offer, not this one: a delay of 2 lets two offers pass and comes due in the third.
    ForcedSkillRequestList due;
    for (const Ref<AForcedSkillRequest>& request : pending) {
        if (request->ActivationDelay() > 0) {
            request->SetActivationDelay(request->ActivationDelay() - 1);
        } else {
            due.push_back(request);
        }
    }
    return due;
}

// Must be called from inside a catch block, since current_exception() is empty elsewhere.
void ReportBrokenRequest(const AForcedSkillRequest& request, const ForcedSkillRequestList& pending) {
    std::string texts;
    for (const Ref<AForcedSkillRequest>& each : pending) texts += (texts.empty() ? "" : ", ") + each->ToString();
    std::string message = fmt::format("Error attempting to offer requested skill: {0}. Exception will be logged next\n",
                                      request.ToString());
    message += "Current skill requests: " + texts + "\n";
    Debug::LogError(message);
    Debug::LogException(std::current_exception());
}

/// A request is done with once it has been offered, or has thrown.
Ref<ASkillInstance> TakeForcedSkill(ForcedSkillRequestList& due, SkillGenerationContext& context, int column) {
    // Walks a copy, because the body erases from `due`.
    for (const Ref<AForcedSkillRequest>& request : ForcedSkillRequestList(due)) {
        Ref<ASkillInstance> skill;
        try {
            skill = request->TryGetSkillInstance(context, column);
            // Still in both lists, so it is tried again for the next column, or at the next offer.
            if (!skill) continue;
        } catch (const std::exception&) {
            ReportBrokenRequest(*request, context.ForcedSkillRequests());
        }
        // Reached after a throw as well, so that a failing request is not retried at every offer.
        // The loop then goes on to the next request, as `skill` is still null.
        std::erase(due, request);
        std::erase(context.ForcedSkillRequests(), request);
        if (skill) return skill;
    }
    return nullptr;
}

}  // namespace

SkillList RollTableSkillGenerationStrategy::GenerateSkills(SkillGenerationContext& context) const {
    ForcedSkillRequestList due = CountDown(context.ForcedSkillRequests());
    for (int column = 0; column < context.CountToGenerate(); ++column) {
        const Ref<ASkillInstance> forced = TakeForcedSkill(due, context, column);
        context.AddResult(forced ? forced : DrawSkill(context, column));
    }
    return context.Results();
}

const ColumnRecord* RollTableSkillGenerationStrategy::GetRecordForColumn(int column) const {
    for (const ColumnRecord& record : _Records) {
        if (std::ranges::count(record.ColumnIndexes(), column) > 0) return &record;
    }
    return _Records.empty() ? nullptr : &_Records.back();
}

Ref<ASkillInstance> RollTableSkillGenerationStrategy::DrawSkill(const SkillGenerationContext& context,
                                                                int column) const {
    const ColumnRecord* own = GetRecordForColumn(column);
    if (!own) return nullptr;

    WeightedRandomBag<Ref<ASkillDefinition>> bag;
    const auto addEligible = [&](const ColumnRecord& record) {
        for (const Ref<ASkillDefinition>& skill : record.Skills()) {
            const std::optional<float> weight = skill ? skill->CanGenerate(context, column) : std::nullopt;
            if (weight) bag.AddEntry(skill, *weight);
        }
    };
    addEligible(*own);
    // The other records are asked only when the column's own gave no entry. The column index stays
    // the same, so its rarity weights still apply.
    if (bag.Count() == 0) {
        for (const ColumnRecord& record : _Records) {
            if (&record != own) addEligible(record);
        }
    }

    const Ref<ASkillDefinition> drawn = bag.GetRandom();
    return drawn ? drawn->GenerateSkillInstance(context, column) : nullptr;
}

}  // namespace Entities
