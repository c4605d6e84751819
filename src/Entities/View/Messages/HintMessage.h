#pragma once

#include "Engine/Math/Color.h"
#include "Entities/Prelude.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Korrin {
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

/// One line that pops up, floats for a moment and goes.
class HintMessage final : public Component {
    REFLECTED(HintMessage);

public:
    /// Fills it in and gives it its size.
    void SetUp(std::string text, Color color, Ref<Sprite> icon);
    /// Ends when it has gone.
    Task<> Play();

private:
    Weak<Text> _Text;
    Weak<Image> _Icon;
    Weak<TweenAnimationController> _Animation;
};

}  // namespace Entities
