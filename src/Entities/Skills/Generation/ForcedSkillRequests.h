#pragma once

#include "Entities/Prelude.h"

namespace Entities {

class ASkillDefinition;
class ASkillInstance;
class SkillGenerationContext;

/// Asks for a certain skill to be among the options, as a tutorial does. It waits until it can be offered.
class AForcedSkillRequest : public Object {
    REFLECTED(AForcedSkillRequest);

public:
    /// Null when it cannot be offered there. Throws when the request names nothing.
    virtual Ref<ASkillInstance> TryGetSkillInstance(const SkillGenerationContext& context, int columnIndex) const = 0;
    virtual Ref<AForcedSkillRequest> GetCopy() const = 0;
    virtual bool IsValid() const = 0;

    /// Offers to sit out first; rerolls count.
    int ActivationDelay() const { return _ActivationDelay; }
    void SetActivationDelay(int delay) { _ActivationDelay = delay; }

protected:
    int _ActivationDelay = 0;
};

/// Asks for an authored instance, with its tower and its rarity.
class ForcedSkillInstanceRequest final : public AForcedSkillRequest {
    REFLECTED(ForcedSkillInstanceRequest);

public:
    explicit ForcedSkillInstanceRequest(Ref<ASkillInstance> skill = nullptr, int activationDelay = 0);

    Ref<ASkillInstance> TryGetSkillInstance(const SkillGenerationContext& context, int columnIndex) const override;
    Ref<AForcedSkillRequest> GetCopy() const override;
    bool IsValid() const override;
    std::string ToString() const override;

private:
    Ref<ASkillInstance> _SkillInstance;
};

/// Asks for a definition, and leaves the rest to chance.
class ForcedSkillDefinitionRequest final : public AForcedSkillRequest {
    REFLECTED(ForcedSkillDefinitionRequest);

public:
    explicit ForcedSkillDefinitionRequest(Ref<ASkillDefinition> skill = nullptr, int activationDelay = 0);

    Ref<ASkillInstance> TryGetSkillInstance(const SkillGenerationContext& context, int columnIndex) const override;
    Ref<AForcedSkillRequest> GetCopy() const override;
    bool IsValid() const override;
    std::string ToString() const override;

private:
    Ref<ASkillDefinition> _SkillDefinition;
};

}  // namespace Entities
