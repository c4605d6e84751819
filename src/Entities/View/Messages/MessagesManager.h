#pragma once

#include <deque>

#include "Engine/Math/Color.h"
#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"

namespace Engine {
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Entities {

class HintMessage;

/// Shows short hints, such as why a tap did nothing, above every window: one at a time, in the order asked.
class MessagesManager final : public ALoadableServiceManager<MessagesManager> {
    REFLECTED(MessagesManager);

public:
    /// Just above `position`, an object of the interface, or else at the default place; never off the screen.
    /// The delay is in seconds of real time.
    void SpawnHintPopupMessage(std::string text, Color color = Color::WHITE, SceneObject* position = nullptr,
                               Ref<Sprite> icon = nullptr, float delay = 0, float sizeMult = 1);

    const Ref<Sprite>& CheckmarkIcon() const { return _CheckmarkIcon; }
    const Ref<Sprite>& WarningIcon() const { return _WarningIcon; }

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    Task<> ShowHint(std::string text, Color color, Vector2 place, Ref<Sprite> icon, float delay, float size);
    HintMessage& TakeHint();

    Ref<HintMessage> _HintTemplate;
    Weak<RectTransform> _Area;  ///< Hints stay inside it. Its pivot is the default place.
    Ref<Sprite> _CheckmarkIcon;
    Ref<Sprite> _WarningIcon;

    std::vector<Weak<HintMessage>> _hints;
    std::deque<std::string> _waiting;  ///< The words of hints that wait for the one on the screen to go.
    std::string _shown;                ///< The words on the screen; empty when none are.
};

}  // namespace Entities
