#pragma once

#include "Korrin/Audio/ISoundEffect.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"

namespace Korrin {

/// An effect that is an asset. Its id is the name by which it is played.
class SoundEffectDefinition final : public SavedDefinition, public ISoundEffect {
    REFLECTED(SoundEffectDefinition);

public:
    const std::string& Name() const override { return UniqueID(); }
    bool IsValid() const override { return SavedDefinition::IsValid(); }
};

/// An effect written in place. Use SoundEffectDefinition instead.
class SoundEffectItem final : public ISoundEffect {
    REFLECTED(SoundEffectItem);

public:
    const std::string& Name() const override { return _Name; }
    bool IsValid() const override { return !_Name.empty(); }

private:
    std::string _Name;
};

}  // namespace Korrin
