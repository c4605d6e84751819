#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Text;
}

namespace Korrin::inline Utils::inline NumberFormatting {
class NumberFormatterDefinition;
}  // namespace Korrin::inline Utils::inline NumberFormatting

namespace Korrin {
class AMultiStateBehaviour;
}  // namespace Korrin

namespace Entities {

class GridController;
class LevelSceneHandler;

/// One figure, and how it is about to change.
class AttributeDisplayController final : public AViewBehaviour {
    REFLECTED(AttributeDisplayController);

public:
    enum class AttributeDisplayState { Normal, PositiveChange, NegativeChange, Merge };

    void SetValue(float value);
    void SetValue(float value, float change, bool isMerge);

private:
    void Write(Text& label, float value, std::string_view plainPattern) const;

    Weak<Text> _CurrentValue;
    Weak<Text> _ValueChange;
    Ref<NumberFormatterDefinition> _NumberFormatter;
    Weak<AMultiStateBehaviour> _MultiStateBehaviour;
};

/// What the towers on the wall add up to.
class AttributesDisplayController final : public AViewBehaviour {
    REFLECTED(AttributesDisplayController);

public:
    void RefreshStats();
    /// The grid of its level scene.
    GridController* GetGridController() const;

private:
    void OnShow() override {
        AViewBehaviour::OnShow();
        RefreshStats();
    }

    Weak<AttributeDisplayController> _TotalItemPower;
    Weak<AttributeDisplayController> _TotalHealthPerSecond;
    Weak<AttributeDisplayController> _TotalArmorPerSecond;
    Weak<LevelSceneHandler> _LevelSceneHandler;
};

}  // namespace Entities
