#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class AudioClip;
class Sprite;
}  // namespace Engine

namespace Korrin::inline Utils::inline WebAssetFetch {

// Each returns at once, and on a later frame calls exactly one of its callbacks; either may be missing. Only http and
// https addresses are fetched, within limits of time and size. A sound or a text is fetched by a routine of the root,
// and is not heard of once the root is gone.

/// Downloads pictures: PNG and JPEG.
namespace SpriteWebUrlFetchHandler {
void LoadSpriteFromURL(std::string url, Action<Ref<Sprite>> onResult, Action<std::string> onError);
}

/// The formats of sound that can be decoded.
enum class AudioType { Wav };

/// Downloads sounds.
namespace AudioClipWebUrlFetchHandler {
void LoadAudioClipFromURL(std::string url, AudioType format, Action<Ref<AudioClip>> onResult,
                          Action<std::string> onError);
}

/// Downloads texts.
namespace FileContentsWebUrlFetchHandler {
void LoadFileContentsFromURL(std::string url, Action<std::string> onResult, Action<std::string> onError);
}

}  // namespace Korrin::inline Utils::inline WebAssetFetch
