#include "Engine/Audio/AudioClip.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/BuildInfo.h"
#include "Engine/Core/Exception.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Storage/Files.h"

namespace Engine {

REFLECT(AudioClip, Asset) {}

namespace {

std::optional<Wave> ReadWave(const std::filesystem::path& file) {
    return Wave::Decode(Files::Read(file).value_or(""));
}

Ref<Asset> ImportRecipe(const std::filesystem::path& recipe) {
    auto rendered = BuildInfo::BuildDirectory() / "sounds" / recipe.lexically_relative(Assets::Directory());
    rendered.replace_extension(".wav");
    Ref<AudioClip> clip = AudioClip::TryRead(rendered);
    if (!clip) throw Exception("the build has not rendered this sound to {}", rendered.string());
    return clip;
}

/// Enough for the header of any file the build renders, with room for chunks that other tools put before the samples.
constexpr size_t HEADER_BYTES = 4096;

const AssetImporter RECIPE_IMPORTER{".sound", &TypeOf<AudioClip>, &ImportRecipe};

}  // namespace

AudioClip::AudioClip(Wave wave) : _wave(std::move(wave)), _length(_wave.Seconds()) {}

// The two pieces of music alone are 16 MB of samples, which a game without sound would carry for nothing, and which
// the output keeps a copy of once heard. Without an output a clip reads no further than the file's header: reading the
// samples only to let them go again would still raise the heap's high-water mark by the largest file.
Ref<AudioClip> AudioClip::TryRead(const std::filesystem::path& file) {
    Ref<AudioClip> clip;
    if (AudioOutput::IsOpen()) {
        if (std::optional<Wave> wave = ReadWave(file)) clip = New<AudioClip>(std::move(*wave));
    } else if (const std::optional<Files::FileStart> start = Files::ReadStart(file, HEADER_BYTES)) {
        if (const std::optional<WaveFormat> format = Wave::DecodeFormat(start->Bytes, start->Length)) {
            clip = New<AudioClip>(Wave{format->sampleRate, format->channels});
            clip->_length = format->Seconds();
        }
    }
    if (clip) clip->_file = file;
    return clip;
}

std::optional<Wave> AudioClip::TakeWave() {
    if (_file.empty() || !_wave.samples.empty()) return std::exchange(_wave, {_wave.sampleRate, _wave.channels});
    return ReadWave(_file);
}

}  // namespace Engine
