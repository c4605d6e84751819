#pragma once

#include "Korrin/CurrencySystem/CurrencyPocket.h"

namespace Korrin {

class ACurrencyController;
class CurrencyDefinitionDisplay;
class CurrencyOverlay;
class ICurrencyManager;

/// Plays the global wallet's animated gains: chunks burst from the source and fly to the counter, and each adds its
/// share to the display value as it lands. It lives on an overlay canvas of its own and runs in unscaled time, so a
/// gain lands whatever becomes of the view that it came from or flies to.
class CurrencyFlyIn final : public Component {
    REFLECTED(CurrencyFlyIn);

    /// One flying icon. Positions are screen pixels.
    struct Chunk {
        Ref<CurrencyPocketChangeEntry> Share;
        Weak<SceneObject> View;
        Weak<ACurrencyController> Target;
        Vector2 Source;
        Vector2 Scattered;
        Vector2 Destination;  ///< Where the target was last seen.
        float Age = 0;        ///< Negative until it appears.
        float Departure = 0;  ///< The age at which it leaves for the counter.
    };

    void OnWake() override;
    void OnFrameUpdate() override;
    void OnDisable() override;

    void Attach(const Weak<ICurrencyManager>& currencies);
    bool Launch(CurrencyPocketChangeEntry& gain, std::optional<Vector2> source, float delay);
    void Place(Chunk& chunk) const;
    void LandWhere(const std::function<bool(const Chunk&)>& isDue);

    Weak<CurrencyOverlay> _Overlay;
    Ref<CurrencyDefinitionDisplay> _ChunkTemplate;
    int _MaxChunks = 10;
    float _ScatterRadius = 70;
    // In seconds.
    float _BurstTime = 0.3f;
    float _Stagger = 0.05f;
    float _FlightTime = 0.45f;

    std::vector<Chunk> _chunks;
};

}  // namespace Korrin
