/*
 * Tells reflection which fields a controller and its parts have, and registers Validate as the
 * controller's check. Validate looks up the states that a layer names within that same layer, and
 * the parameters of its conditions, which Parse takes out of their text, among those of the whole
 * controller.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(StateMachineBehaviour, Object) {}

REFLECT_STRUCT(AnimatorState) {
    type.Shorthand("Clip");
    FIELD(Clip);
    FIELD(Speed);
    FIELD(Next);
    FIELD(Fade);
}

REFLECT_STRUCT(AnimatorTransition) {
    FIELD(From);
    FIELD(To).Required();
    FIELD(When);
    FIELD(AtEnd);
    FIELD(Fade);
}

REFLECT_STRUCT(AnimatorLayer) {
    FIELD(Name);
    FIELD(Weight);
    FIELD(States);
    FIELD(Transitions);
    FIELD(Behaviours);
}

REFLECT(AnimatorController, Asset) {
    type.Check(&AnimatorController::Validate);
    FIELD(Parameters);
    FIELD(Layers);
}

// The result's Parameter is a view into `text`, which must outlive it. `Variant=2` gives {Variant,
// 2}.
AnimatorCondition AnimatorCondition::Parse(std::string_view text) {
    constexpr std::string_view NOT = "not ";
    if (text.starts_with(NOT)) return {text.substr(NOT.size()), 0};
    const size_t equals = text.find('=');
    const auto value = equals != text.npos ? Strings::ParseInt(text.substr(equals + 1)) : std::nullopt;
    // Without a number after the sign, the whole text becomes the name: `Variant = x` is then
    // looked up as a parameter called just that.
    if (!value) return {text};
    return {Strings::Trim(text.substr(0, equals)), *value};
}

void AnimatorController::Validate(ContentCheck& check) const {
    for (const AnimatorLayer& layer : Layers) {
        const auto expectState = [&](const std::string& name) {
            // An empty name passes: in Next it means no follower, in From any state.
            if (name.empty() || layer.States.contains(name)) return;
            check.Report(fmt::format("the layer '{}' has no state '{}'", layer.Name, name));
        };
        for (const auto& [name, state] : layer.States) expectState(state.Next);
        for (const AnimatorTransition& transition : layer.Transitions) {
            expectState(transition.From);
            expectState(transition.To);
            for (const std::string& condition : transition.When) {
                const std::string parameter(AnimatorCondition::Parse(condition).Parameter);
                if (!Parameters.contains(parameter)) check.Report(fmt::format("there is no parameter '{}'", parameter));
            }
        }
    }
}

}  // namespace Engine
