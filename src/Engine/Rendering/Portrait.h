#pragma once

#include "Engine/Assets/AssetReference.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/SceneObject.h"

namespace Engine {

class DrawList;

/// A sprite that is a picture of a mesh or of a template's renderers, framed to fit and drawn when first shown.
/// The template is only looked at: nothing of it wakes.
class Portrait final : public Sprite {
    REFLECTED(Portrait);

public:
    Vector2 Size() const override { return Vector2(_Pixels / 2.0f); }

private:
    Bitmap Paint() override;
    void SubmitSubject(DrawList& list) const;
    void CheckSubject(ContentCheck& check) const;

    Ref<Mesh> _Mesh;
    AssetReference<SceneObject> _Template;
    float _Yaw = 195;   ///< Of the camera; 180 looks at the model's front, which is its +z side.
    float _Pitch = 14;  ///< How far the camera looks down.
    float _Zoom = 1;
    Vector2 _Offset;  ///< Moves the subject, in fractions of the picture.
    int _Pixels = 256;
};

}  // namespace Engine
