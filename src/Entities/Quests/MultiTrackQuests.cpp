/*
 * Hands out quests along tracks, each an ordered chain in which a step opens when those before it
 * are completed. The context takes a snapshot of the category's completed quests, and
 * GenerateQuests uses it to create at most one new quest for each track.
 * RegisterStrategyQuestListeners then ties each quest back to the strategy: its completion
 * requests a regeneration, and its surplus progress goes through RouteOverflow to the following
 * step. GenerateQuests must have run with a multi-track context before overflow can be routed,
 * since that is where _context is set.
 */
#include "Entities/Quests/MultiTrackQuests.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/Quests/QuestCategory.h"

namespace Entities {

REFLECT_STRUCT(TrackInfo) {
    FIELD(_QuestDefinitions).Json("quests");
}

REFLECT(MultiTrackQuestGenerateStrategyContext, Object) {}

REFLECT(MultiTrackQuestGenerateStrategy, AQuestGenerateStrategy) {
    type.JsonName("qgen_multitrack");
    FIELD(_Tracks).Json("tracks");
}

void MultiTrackQuestGenerateStrategyContext::Initialize(AQuestCategoryDefinition& category) {
    _questCategory = Weak<AQuestCategoryDefinition>(&category);
    // Starting from an empty list lets Initialize run again without duplicates. A quest completed
    // afterwards is missing from the snapshot until the next Initialize.
    _completedQuests.clear();
    for (const Ref<AQuestInstance<>>& quest : category.GetCurrentQuests())
        if (quest && quest->IsCompleted() && quest->Definition()) _completedQuests.push_back(quest->Definition());
}

bool MultiTrackQuestGenerateStrategyContext::IsCompleted(const AQuestDefinition& definition) const {
    return std::ranges::any_of(_completedQuests, [&](const auto& completed) { return completed.Get() == &definition; });
}

// The result points into _Tracks, and the overflow listener keeps it, so _Tracks must not be
// resized or replaced while quests are being listened to.
const TrackInfo* MultiTrackQuestGenerateStrategy::FindTrack(const AQuestDefinition* definition) const {
    if (!definition) return nullptr;
    for (const TrackInfo& track : _Tracks)
        if (std::ranges::any_of(track.QuestDefinitions(), [&](const auto& d) { return d.Get() == definition; }))
            return &track;
    return nullptr;
}

bool MultiTrackQuestGenerateStrategy::SupportsContext(IQuestGenerateStrategyContext* context) const {
    return Cast<MultiTrackQuestGenerateStrategyContext>(context) != nullptr;
}

// The tracks name the quests; the category's own list is not read.
QuestList MultiTrackQuestGenerateStrategy::GenerateQuests(const QuestDefinitionList&,
                                                          IQuestGenerateStrategyContext* context) {
    auto* multiTrack = Cast<MultiTrackQuestGenerateStrategyContext>(context);
    std::vector<AQuestDefinition*> active;
    // Without a multi-track context nothing counts as completed or active, and each track starts
    // from its first available step.
    if (multiTrack) {
        _context = Weak<MultiTrackQuestGenerateStrategyContext>(multiTrack);
        if (AQuestCategoryDefinition* category = multiTrack->QuestCategory())
            for (const Ref<AQuestInstance<>>& quest : category->GetCurrentQuests())
                if (quest) active.push_back(quest->Definition().Get());
    }
    QuestList quests;
    for (const TrackInfo& track : _Tracks) {
        for (const Ref<AQuestDefinition>& definition : track.QuestDefinitions()) {
            // This test must come before the active one, because a completed quest still in the
            // category's list is in both sets. With steps A, B and C and A completed, A is passed
            // over and B is created; were the active test first, A would end the track and B would
            // not open.
            if (!definition || (multiTrack && multiTrack->IsCompleted(*definition))) continue;
            if (std::ranges::find(active, definition.Get()) != active.end()) break;
            // A step that is not available yet blocks the track instead of being skipped, which
            // keeps the steps in order.
            if (!definition->EvaluateAvailabilityCondition()) break;
            if (Ref<AQuestInstance<>> quest = definition->CreateInstance()) {
                quests.push_back(std::move(quest));
                break;
            }
        }
    }
    return quests;
}

void MultiTrackQuestGenerateStrategy::RegisterStrategyQuestListeners(const Ref<AQuestInstance<>>& quest) {
    AQuestGenerateStrategy::RegisterStrategyQuestListeners(quest);
    const TrackInfo* track = quest ? FindTrack(quest->Definition().Get()) : nullptr;
    if (!track) return;
    // A category registers its quests again each time it starts: listen once.
    std::erase_if(_listenedQuests, [](const Weak<AQuestInstance<>>& listened) { return !listened; });
    if (std::ranges::find(_listenedQuests, Weak<AQuestInstance<>>(quest)) != _listenedQuests.end()) return;
    _listenedQuests.emplace_back(quest);
    quest->CompletedSignal.AddListener(this, [this] { RequestRegenerationSignal.Dispatch(); });
    if (auto* game = dynamic_cast<IBaseQuestInstance*>(quest.Get())) {
        // The listener holds the quest weakly, since a strong reference stored in the quest's own
        // signal would keep the quest alive through itself.
        const Weak<AQuestInstance<>> weak = quest;
        game->SignalOverflowProgress().AddListener(
            this, [this, weak, track](int amount) { RouteOverflow(weak, *track, amount); });
    }
}

// Overflow always finds the next step: the quest that passed its goal reported its completion first, and that
// generated the step.
void MultiTrackQuestGenerateStrategy::RouteOverflow(const Weak<AQuestInstance<>>& quest, const TrackInfo& track,
                                                    int amount) {
    if (amount < 1 || !quest || !_context || !_context->QuestCategory()) return;
    const QuestDefinitionList& steps = track.QuestDefinitions();
    const auto position = std::ranges::find(steps, quest->Definition());
    // The last step has no successor, so its overflow is dropped. For steps A and B, an overflow
    // of 3 from A is offered to B.
    if (position == steps.end() || position + 1 == steps.end()) return;
    const Ref<AQuestDefinition>& next = *(position + 1);
    for (const Ref<AQuestInstance<>>& candidate : _context->QuestCategory()->GetCurrentQuests()) {
        if (!candidate || candidate->Definition() != next) continue;
        if (auto* receiver = dynamic_cast<IBaseQuestInstance*>(candidate.Get()))
            receiver->TryAddOverflowProgress(dynamic_cast<IBaseQuestInstance*>(quest.Get()), amount);
        // The search ends at the first quest of the next step, whether or not it took the amount;
        // the default TryAddOverflowProgress refuses it.
        return;
    }
}

}  // namespace Entities
