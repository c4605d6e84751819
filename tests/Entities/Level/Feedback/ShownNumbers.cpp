/*
 * Turns the glyph numbers that a floating number hands to its materials back into text, so that
 * tests can compare what a player reads.
 */
#include "Entities/Level/Feedback/ShownNumbers.h"

#include "Engine/Math/Math.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Entities/Level/Feedback/VitalNumberController.h"

namespace Entities {

std::string ShownBy(const VitalNumberController& number) {
    // A character's place is its glyph number: 0 to 9 are digits, 10 is K, 12 is the plus sign.
    // Glyphs 1, 2, 10 read "12K". The order must match the strip's.
    constexpr std::string_view STRIP = "0123456789KM+!s";
    const auto glyphsOf = [&](const SceneObject* part) {
        std::string glyphs;
        if (!part || !part->ActiveSelf()) return glyphs;
        const Material& material = part->GetComponent<MeshRenderer>()->GetMaterial();
        const std::vector<float>& digits = material.FloatArrays.at(VitalNumberController::DIGITS_PROPERTY);
        // The count says how many entries are in use; the array may be longer.
        for (int i = 0; i < material.Ints.at(VitalNumberController::DIGIT_COUNT_PROPERTY); ++i) {
            glyphs += STRIP.at(Math::RoundToInt(digits.at(i)));
        }
        return glyphs;
    };
    const SceneObject* row = number.Owner().Find("Float");
    if (!row) return "";
    return glyphsOf(row->Find("Prefix")) + glyphsOf(row->Find("Digits")) + glyphsOf(row->Find("Suffix"));
}

std::vector<std::string> ShownNumbers() {
    std::vector<std::string> shown;
    for (const auto* number : Scene::FindComponents<VitalNumberController>()) {
        // Numbers that are hidden or show a word read as empty and are left out.
        if (std::string text = ShownBy(*number); !text.empty()) shown.push_back(std::move(text));
    }
    return shown;
}

}  // namespace Entities
