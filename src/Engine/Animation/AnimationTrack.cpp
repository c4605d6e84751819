/*
 * Reads a clip's tracks from content and samples them. Each member's name becomes a path, a
 * property and perhaps an axis or material value, and its node becomes the keys, whose form
 * depends on the property's kind. Sampling relies on what reading ensures: a known property, and
 * at least one key, in order of time.
 */
#include "Engine/Animation/AnimationTrack.h"

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Format/Strings.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Codecs.h"
#include "Engine/Tweens/Keys.h"

namespace Engine {

namespace {

using Kind = AnimatedProperty::Kind;

/// "Body/Head.rotation.y"
AnimationTrack TrackNamed(const std::string& name) {
    // "Body/Head.rotation.y" gives the path "Body/Head", the property "rotation" and the axis "y".
    // Dots separate the parts, so an object whose name has a dot cannot be addressed.
    const std::vector<std::string> words = Strings::Split(name, '.');
    const AnimatedProperty* property =
        words.size() == 2 || words.size() == 3 ? AnimatedProperty::Find(words[1]) : nullptr;
    if (!property) throw JsonException("'{}' is not a path and a property that clips can drive", name);

    AnimationTrack track{words[0], property};
    const std::string last = words.size() == 3 ? words[2] : "";
    if (property->Name == "material") {
        if (last.empty()) throw JsonException("'{}' does not say which of the material's values", name);
        track.Argument = last;
    } else if (!last.empty()) {
        if (property->ValueKind != Kind::Vector || last.size() != 1 || last[0] < 'x' || last[0] > 'z') {
            throw JsonException("'{}' has no axis '{}'", name, last);
        }
        // For "y" the index is 'y' - 'x' = 1, so the mask becomes (0, 1, 0, 0). Without an axis it
        // keeps its ones and the track drives the whole vector.
        track.Mask = Vector4(0);
        track.Mask[last[0] - 'x'] = 1;
    }
    return track;
}

Vector4 ReadValue(const Json& node, Kind kind, Reader& reader) {
    if (kind == Kind::Flag) return Vector4(node.AsBool() ? 1.0f : 0.0f);
    if (kind == Kind::Color) {
        Color color;
        CodecOf<Color>().Read(node, &color, reader);
        return {color.r, color.g, color.b, color.a};
    }
    // A single number for a vector fills all its axes, so a scale of 2 is uniform; it also serves
    // a track that drives one axis.
    if (kind == Kind::Number || !node.IsArray()) return Vector4(node.AsFloat());
    Vector3 vector;
    CodecOf<Vector3>().Read(node, &vector, reader);
    return {vector, 0};
}

/// `label` is "0.2" or "0.2 OutBack".
AnimationTrack::Key KeyAt(const std::string& label, const Vector4& value) {
    const std::vector<std::string> words = Strings::Split(label, ' ', Strings::EmptyParts::Skip);
    const auto time = words.empty() ? std::nullopt : Strings::ParseFloat(words[0]);
    // A lone time leaves the ease unset, which makes Sample use the clip's default. An unknown
    // ease name gives no value and is refused below.
    const auto ease = words.size() == 2 ? ParseEnum<Ease>(words[1]) : Ease::Unset;
    if (!time || !ease || words.size() > 2) throw JsonException("'{}' is not a time, or a time and an ease", label);
    return {*time, value, *ease};
}

void ReadKeys(AnimationTrack& track, const Json& node, Reader& reader) {
    const auto value = [&](const Json& item) { return ReadValue(item, track.Property->ValueKind, reader); };
    if (node.IsObject()) {
        for (const auto& [label, item] : node.Members()) track.Keys.push_back(KeyAt(label, value(item)));
        // Members may be written in any order, but AnimationClip::Length takes the last key as the
        // latest.
        Keys::Sort(track.Keys);
    } else if (node.IsArray()) {
        track.Stretches = true;
        for (const Json& item : node.Items()) {
            // The size before the push is the index of the new key, which spreads the keys evenly
            // over the clip.
            track.Keys.push_back({Keys::EvenTime(track.Keys.size(), node.Items().size()), value(item)});
        }
    } else {
        track.Keys.push_back({0, value(node)});
    }
    if (track.Keys.empty()) throw JsonException("a track needs a key");
}

}  // namespace

Vector4 AnimationTrack::Sample(float time, float clipLength, Ease defaultEase) const {
    // Half a second into a clip of 2 seconds becomes the share 0.25. A clip without length counts
    // as being at its end, which avoids a division by zero.
    if (Stretches) time = clipLength > 0 ? time / clipLength : 1;
    const auto [from, to, share] = Keys::Around(Keys, time);
    // A flag cannot be blended, so it holds the earlier key's value until the next key is reached.
    if (Property->ValueKind == Kind::Flag) return from.Value;
    // The later key's ease shapes the way to it: from 0 to 30, an eased share of 0.5 gives 15, and
    // one above 1 overshoots 30.
    return from.Value +
           (to.Value - from.Value) * EvaluateEase(to.Arrival != Ease::Unset ? to.Arrival : defaultEase, share);
}

void AnimationTracks::ReadFrom(const Json& node, Reader& reader) {
    Items.clear();
    for (const Json::Member& member : node.Members()) {
        reader.ReadElement(member.Value, Items.size(), [&] {
            AnimationTrack track = TrackNamed(member.Name);
            ReadKeys(track, member.Value, reader);
            Items.push_back(std::move(track));
        });
    }
}

Json AnimationTracks::WriteTo(Writer&) const {
    throw Exception("Clips are content, and are never saved");
}

}  // namespace Engine
