/*
 * Carries the settings of one skill choice, fixed by the constructor or filled through reflection,
 * and hands them out through read-only getters.
 */
#pragma once

#include "Entities/Prelude.h"

namespace Entities {

/// Which of the skill windows a choice opens.
enum class SkillChoiceType : int { DefaultOnLevelUp = 0, MultiOnBattleStart = 1, Elite = 2 };

/// Describes one skill choice.
class SkillChoiceWindowContext final : public Object {
    REFLECTED(SkillChoiceWindowContext);

public:
    // Every argument has a default, so it also serves as the default constructor: three options,
    // one choice, one round, no ad. choicesPerRound comes before roundCount, unlike the order of
    // the members; both are int, so swapped arguments still compile.
    explicit SkillChoiceWindowContext(SkillChoiceType type = SkillChoiceType::DefaultOnLevelUp, int optionCount = 3,
                                      int choicesPerRound = 1, int roundCount = 1, bool requireVideoAd = false)
        : _SkillChoiceType(type),
          _SkillOptionCount(optionCount),
          _RoundCount(roundCount),
          _ChoicesPerRound(choicesPerRound),
          _RequireVideoAd(requireVideoAd) {}

    SkillChoiceType GetSkillChoiceType() const { return _SkillChoiceType; }
    int SkillOptionCount() const { return _SkillOptionCount; }
    int RoundCount() const { return _RoundCount; }
    int ChoicesPerRound() const { return _ChoicesPerRound; }
    bool RequireVideoAd() const { return _RequireVideoAd; }

private:
    SkillChoiceType _SkillChoiceType;
    int _SkillOptionCount;
    int _RoundCount;
    int _ChoicesPerRound;
    bool _RequireVideoAd;
};

}  // namespace Entities
