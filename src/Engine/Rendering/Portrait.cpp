/*
 * Paints a mesh, a template's renderers or both into a square bitmap. Paint collects them in a
 * draw list seen from the chosen yaw and pitch, measures their bounds in that view, fits an
 * orthographic projection around them and fades the edges of the result.
 */
#include "Engine/Rendering/Portrait.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

REFLECT(Portrait, Sprite) {
    type.Check(&Portrait::CheckSubject);
    FIELD(_Mesh);
    FIELD(_Template);
    FIELD(_Yaw);
    FIELD(_Pitch);
    FIELD(_Zoom);
    FIELD(_Offset);
    FIELD(_Pixels);
}

namespace {

constexpr float CAMERA_DISTANCE = 100;
/// The share of the picture, on each side, that is left to the subject's glow and shadow.
constexpr float MARGIN = 0.08f;

// Passes over disabled renderers and inactive children. The root's own active state is not asked,
// so an inactive template still shows.
void SubmitTree(const SceneObject& object, DrawList& list) {
    for (const Renderer* renderer : object.GetComponents<Renderer>()) {
        if (renderer->Enabled()) renderer->Submit(list);
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf()) SubmitTree(*child, list);
    }
}

/// A glow that reaches past the picture would otherwise end in a hard edge.
void FadeMargins(Bitmap& picture) {
    const int size = picture.Size.x;
    std::vector<float> ramp;
    // Rises from 0 at the border to 1 over the margin: at 256 pixels that is about 20.5, so pixel
    // 0 is cleared and pixel 21 untouched. The one ramp serves rows and columns, so the picture
    // must be square.
    for (int i = 0; i < size; ++i) ramp.push_back(Math::SmoothStep(0, 1, std::min(i, size - 1 - i) / (size * MARGIN)));
    uint8_t* byte = picture.Bytes.data();
    for (const float row : ramp) {
        for (const float column : ramp) {
            for (int channel = 0; channel < 4; ++channel, ++byte)
                *byte = Math::TruncateTo<uint8_t>(*byte * (row * column));
        }
    }
}

}  // namespace

void Portrait::SubmitSubject(DrawList& list) const {
    if (_Mesh) list.AddMesh(*_Mesh, Material::Default(), {}, 0);
    if (const Ref<SceneObject> root = _Template.Load()) SubmitTree(*root, list);
}

Bitmap Portrait::Paint() {
    const Quaternion rotation = FromEuler(_Pitch, _Yaw, 0);
    DrawList list({rotation * Vectors::BACK * CAMERA_DISTANCE, rotation, true});
    SubmitSubject(list);

    const Bounds subject = list.MeshBoundsInView().value_or(Bounds::FromSize({}, Vectors::ONE));
    // Extents of 1 and 2 give 2 / 0.84, about 2.38, so the longer side fills 84% of the picture at
    // zoom 1. The floor of 0.001 keeps a subject without size from making an empty projection.
    const float half = std::max({subject.extents.x, subject.extents.y, 0.001f}) / (1 - 2 * MARGIN) / _Zoom;
    // The view moves against the offset, so the subject moves with it.
    const Vector2 center = Vector2(subject.center) - _Offset * (2 * half);
    const Matrix4 projection = glm::orthoLH_NO(center.x - half, center.x + half, center.y - half, center.y + half,
                                               -CAMERA_DISTANCE, CAMERA_DISTANCE);

    Bitmap picture = list.Photograph(_Pixels, projection * glm::mat4_cast(Inverse(rotation)));
    FadeMargins(picture);
    return picture;
}

void Portrait::CheckSubject(ContentCheck& check) const {
    if (!_Mesh && !_Template) check.Report("A portrait needs a Mesh or a Template");
}

}  // namespace Engine
