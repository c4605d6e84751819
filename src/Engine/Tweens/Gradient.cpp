/*
 * Finds a colour by blending the two keys around a time, and converts gradients from and to JSON.
 * Evaluate needs sorted keys, so the constructor and the reading of an object sort them, while
 * evenly spread colours are in order already.
 */
#include "Engine/Tweens/Gradient.h"

#include "Engine/Reflection/Codecs.h"
#include "Engine/Tweens/Keys.h"

namespace Engine {

Gradient::Gradient(std::vector<Key> keys) : _keys(std::move(keys)) {
    Keys::Sort(_keys);
}

Color Gradient::Evaluate(float time) const {
    if (_keys.empty()) return Color::WHITE;
    const auto [from, to, share] = Keys::Around(_keys, time);
    return Lerp(from.Value, to.Value, share);
}

void Gradient::ReadFrom(const Json& node, Reader& reader) {
    _keys.clear();
    const auto add = [&](float time, const Json& color) {
        CodecOf<Color>().Read(color, &_keys.emplace_back(Key{time, {}}).Value, reader);
    };
    if (node.IsObject()) {
        // The member's name is the time as text: "0.2" becomes 0.2.
        for (const auto& [time, color] : node.Members()) add(Json(time).AsFloat(), color);
        Keys::Sort(_keys);
    } else if (node.IsArray() && (node.Items().empty() || !node.Items().back().IsNumber())) {
        // A list that ends in a number is one colour with its alpha.
        for (const Json& color : node.Items()) add(Keys::EvenTime(_keys.size(), node.Items().size()), color);
    } else if (!node.IsNull()) {
        // One key at time 0 holds for every time. A null leaves no keys, and so white.
        add(0, node);
    }
}

Json Gradient::WriteTo(Writer& writer) const {
    Json keys = Json::MakeObject();
    for (const Key& key : _keys)
        keys.Members().push_back({Json(key.Time).Dump(), CodecOf<Color>().Write(&key.Value, writer)});
    return keys;
}

}  // namespace Engine
