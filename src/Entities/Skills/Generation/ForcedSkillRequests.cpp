/*
 * Turns a request for a certain skill into an instance to offer, or null while the context does
 * not allow it. Both kinds ask the definition's CanGenerate first; one then hands out its authored
 * instance after further checks, and the other has the definition generate one.
 */
#include "Entities/Skills/Generation/ForcedSkillRequests.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Skills/ASkillDefinition.h"
#include "Entities/Skills/Generation/SkillGenerationContext.h"

namespace Entities {

REFLECT(AForcedSkillRequest, Object) {
    FIELD(_ActivationDelay).Alias("_Cooldown");
}

REFLECT(ForcedSkillInstanceRequest, AForcedSkillRequest) {
    FIELD(_SkillInstance);
}

REFLECT(ForcedSkillDefinitionRequest, AForcedSkillRequest) {
    FIELD(_SkillDefinition);
}

// Gives ToString something to print even for a request that names nothing, on which
// TryGetSkillInstance throws.
static std::string NameOf(const Ref<ASkillDefinition>& definition) {
    return definition ? definition->AssetName() : "NULL";
}

ForcedSkillInstanceRequest::ForcedSkillInstanceRequest(Ref<ASkillInstance> skill, int activationDelay)
    : _SkillInstance(std::move(skill)) {
    // Set in the body because the field belongs to the base class, which an initialiser list here
    // cannot reach.
    _ActivationDelay = activationDelay;
}

Ref<ASkillInstance> ForcedSkillInstanceRequest::TryGetSkillInstance(const SkillGenerationContext& context,
                                                                    int columnIndex) const {
    if (!_SkillInstance) throw Exception("SkillInstance is null");
    const ASkillDefinition& definition = *_SkillInstance->Definition();
    if (!definition.CanGenerate(context, columnIndex)) return nullptr;

    const auto isSame = [this](const Ref<ASkillInstance>& skill) { return skill->IsCompatible(*_SkillInstance); };
    // Keeps the skill from standing twice in one offer. CanGenerate looks for duplicates only when
    // the definition is unique.
    if (std::ranges::any_of(context.Results(), isSame)) return nullptr;
    const int limit = definition.MaxIdenticalInstances();
    // With a limit of 3, two matching skills in the run still let it through and a third stops it.
    // A limit of zero or less means no limit.
    if (limit > 0 && std::ranges::count_if(context.CurrentSkills(), isSame) >= limit) return nullptr;
    // The authored object itself is handed out, not a copy of it.
    return _SkillInstance;
}

// The copy refers to the same skill but has its own delay, so changing the delay of one leaves the
// other alone.
Ref<AForcedSkillRequest> ForcedSkillInstanceRequest::GetCopy() const {
    return New<ForcedSkillInstanceRequest>(_SkillInstance, _ActivationDelay);
}

bool ForcedSkillInstanceRequest::IsValid() const {
    return _SkillInstance && _SkillInstance->IsValid();
}

std::string ForcedSkillInstanceRequest::ToString() const {
    return "SkillInstance:" + NameOf(_SkillInstance ? _SkillInstance->Definition() : nullptr);
}

ForcedSkillDefinitionRequest::ForcedSkillDefinitionRequest(Ref<ASkillDefinition> skill, int activationDelay)
    : _SkillDefinition(std::move(skill)) {
    _ActivationDelay = activationDelay;
}

Ref<ASkillInstance> ForcedSkillDefinitionRequest::TryGetSkillInstance(const SkillGenerationContext& context,
                                                                      int columnIndex) const {
    if (!_SkillDefinition) throw Exception("SkillDefinition is null");
    if (!_SkillDefinition->CanGenerate(context, columnIndex)) return nullptr;
    // Reached only once CanGenerate has agreed, as GenerateSkillInstance demands.
    return _SkillDefinition->GenerateSkillInstance(context, columnIndex);
}

Ref<AForcedSkillRequest> ForcedSkillDefinitionRequest::GetCopy() const {
    return New<ForcedSkillDefinitionRequest>(_SkillDefinition, _ActivationDelay);
}

bool ForcedSkillDefinitionRequest::IsValid() const {
    return _SkillDefinition && _SkillDefinition->IsValid();
}

std::string ForcedSkillDefinitionRequest::ToString() const {
    return "SkillDefinition:" + NameOf(_SkillDefinition);
}

}  // namespace Entities
