#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// Where on the screen a claim is shown to come from: an object, or a point in pixels, which wins if there are both.
struct VisualSourcePosition {
    VisualSourcePosition() = default;
    VisualSourcePosition(SceneObject& source) : _SourceTransform(&source) {}
    VisualSourcePosition(Vector3 screenPosition) : _SourceScreenPosition(screenPosition) {}
    VisualSourcePosition(Vector2 screenPosition) : _SourceScreenPosition(Vector3(screenPosition, 0)) {}

    /// The point at which an object of the interface is now; not valid for any other object.
    static VisualSourcePosition FromTransformScreenPosition(const SceneObject& source);

    /// One that is not valid stands for the middle of the screen.
    bool IsValid() const { return _SourceScreenPosition || _SourceTransform; }

    Weak<SceneObject> _SourceTransform;
    std::optional<Vector3> _SourceScreenPosition;  ///< In pixels; the depth is the camera's, and flying in ignores it.
};

/// Something that a claim has left to be shown.
class AClaimResultContextPart : public virtual Object {
public:
    /// True when it has absorbed the other.
    virtual bool TryMerge(const AClaimResultContextPart& other) = 0;
    virtual void PerformVisualClaim(const SceneObject& sourceTransform) = 0;
    /// From a point in pixels.
    virtual void PerformVisualClaim(Vector3 sourceScreenPosition) = 0;
};

/// What one claim produced for the screen. A claim shows nothing by itself; its result is played later, once.
class ClaimResultContext final : public Object {
public:
    bool AlreadyVisuallyClaimed() const { return _alreadyVisuallyClaimed; }

    void AddContextPart(Ref<AClaimResultContextPart> part);
    /// Refuses a context that has been played.
    void Merge(const ClaimResultContext& other);
    /// Plays every part, once.
    void PerformVisualClaim(const SceneObject& sourceTransform);
    /// From a point in pixels.
    void PerformVisualClaim(Vector3 sourceScreenPosition);

    /// Moves the parts of one class into a context of their own.
    template <class T>
    Ref<ClaimResultContext> ExtractContextParts() {
        const auto extracted = New<ClaimResultContext>();
        for (const Ref<AClaimResultContextPart>& part : std::exchange(_contextParts, {})) {
            Cast<T>(part) ? extracted->AddContextPart(part) : _contextParts.push_back(part);
        }
        return extracted;
    }
    template <class T>
    Ref<T> TryGetContextPart() const {
        for (const Ref<AClaimResultContextPart>& part : _contextParts) {
            if (Ref<T> match = Cast<T>(part)) return match;
        }
        return nullptr;
    }

private:
    template <class Source>
    void PlayParts(const Source& source);

    std::vector<Ref<AClaimResultContextPart>> _contextParts;
    bool _alreadyVisuallyClaimed = false;
};

}  // namespace Korrin
