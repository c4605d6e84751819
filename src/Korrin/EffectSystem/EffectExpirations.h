#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {

/// Something that happens, to which effects may react or on which they expire.
class EffectTriggerDefinition final : public SavedDefinition {
    REFLECTED(EffectTriggerDefinition);
};

using EffectTriggers = std::vector<Ref<EffectTriggerDefinition>>;

/// One way for an effect to end. It is not described, since the game has a class of this name.
class AEffectExpiration : public virtual Object {
public:
    virtual bool IsExpired() const = 0;
    virtual Ref<AEffectExpiration> GetCopy() const = 0;
};

/// After so many turns.
class TurnsEffectExpiration final : public AEffectExpiration {
    REFLECTED(TurnsEffectExpiration);

public:
    explicit TurnsEffectExpiration(int remainingTurns = 0);

    bool IsExpired() const override { return RemainingTurns < 1; }
    Ref<AEffectExpiration> GetCopy() const override { return New<TurnsEffectExpiration>(RemainingTurns); }

    int RemainingTurns;
};

/// After so many uses.
class UseCountEffectExpiration final : public AEffectExpiration {
    REFLECTED(UseCountEffectExpiration);

public:
    explicit UseCountEffectExpiration(int remainingUses = 0);

    bool IsExpired() const override { return RemainingUses < 1; }
    Ref<AEffectExpiration> GetCopy() const override { return New<UseCountEffectExpiration>(RemainingUses); }

    int RemainingUses;
};

/// On any of its triggers.
class TriggerEffectExpiration final : public AEffectExpiration {
    REFLECTED(TriggerEffectExpiration);

public:
    explicit TriggerEffectExpiration(EffectTriggers triggers = {}) : _Triggers(std::move(triggers)) {}

    const EffectTriggers& Triggers() const { return _Triggers; }
    /// Whether it has expired, now or before.
    bool TryExpire(const EffectTriggerDefinition& trigger);
    bool IsExpired() const override { return _IsExpired; }
    Ref<AEffectExpiration> GetCopy() const override;

private:
    bool _IsExpired = false;
    EffectTriggers _Triggers;
};

}  // namespace Korrin
