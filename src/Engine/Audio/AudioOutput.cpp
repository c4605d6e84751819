#include "Engine/Audio/AudioOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Engine/Application/Application.h"
#include "Engine/Application/FrameStep.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"

namespace Engine {
namespace {

constexpr int RECORDER_RATE = 44100;

/// Buffers share it and voices share their buffer, so all three go in the right order whoever lets go last.
struct Context {
    ALCdevice* device;
    ALCcontext* context;
    ALuint muffler = 0;  ///< A source copies a filter's settings, so one serves all.

    Context(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
        alcMakeContextCurrent(context);
        alGenFilters(1, &muffler);
        alFilteri(muffler, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    Context(const Context&) = delete;
    ~Context() {
        alDeleteFilters(1, &muffler);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

struct Output {
    std::shared_ptr<Context> context;
    std::vector<std::unique_ptr<AudioVoice>> ringingOut;
};

EngineLocal<Output> output;

/// Without a sound card the sound library and the system's audio layer below it each print a paragraph that the player
/// cannot act on; our own line says what matters. Whoever sets ALSOFT_LOGLEVEL hears both again. The variable is set
/// as the program loads, before any thread could be reading the environment, and the library reads it at its first
/// call.
const bool librariesQuiet = [] {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    return std::getenv("ALSOFT_LOGLEVEL") == std::string_view("0");
}();

void IgnoreSystemAudioMessage(const char*, int, const char*, int, const char*, ...) {}

/// The audio layer is found at run time, since the game calls nothing else of it. It stays loaded, so that the sound
/// library, which opens the same one, keeps the quiet handler.
void QuietenSystemAudio() {
    if (!librariesQuiet) return;
    void* library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* set = dlsym(library, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(set)(&IgnoreSystemAudioMessage);
}

bool Open(ALCdevice* device, const ALCint* attributes) {
    if (!device) return false;
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        return false;
    }
    output->context = std::make_shared<Context>(device, context);
    return true;
}

void OpenForThePlayer() {
    if (Application::IsInteractive() && !AudioOutput::OpenSpeakers()) Log::Info("No audio device; playing in silence.");
}

const FrameStep OPEN_STEP{Phase::Starting, 75, &OpenForThePlayer};

}  // namespace

struct AudioBuffer {
    std::shared_ptr<Context> context = output->context;
    ALuint name = 0;

    explicit AudioBuffer(const Wave& wave) {
        alGenBuffers(1, &name);
        alBufferData(name, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wave.samples.data(),
                     static_cast<ALsizei>(wave.samples.size() * sizeof(int16_t)), wave.sampleRate);
    }
    AudioBuffer(const AudioBuffer&) = delete;
    ~AudioBuffer() { alDeleteBuffers(1, &name); }
};

bool AudioOutput::OpenSpeakers() {
    if (IsOpen()) return true;
    QuietenSystemAudio();
    return Open(alcOpenDevice(nullptr), nullptr);
}

bool AudioOutput::OpenRecorder() {
    const ALCint format[] = {ALC_FORMAT_CHANNELS_SOFT,
                             ALC_STEREO_SOFT,
                             ALC_FORMAT_TYPE_SOFT,
                             ALC_SHORT_SOFT,
                             ALC_FREQUENCY,
                             RECORDER_RATE,
                             0};
    return !IsOpen() && Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

bool AudioOutput::IsOpen() {
    return output->context != nullptr;
}

Wave AudioOutput::Record(float seconds) {
    const auto frames = Math::TruncateTo<size_t>(seconds * RECORDER_RATE);
    Wave wave{RECORDER_RATE, 2, std::vector<int16_t>(frames * 2)};
    if (IsOpen()) alcRenderSamplesSOFT(output->context->device, wave.samples.data(), static_cast<ALCsizei>(frames));
    return wave;
}

std::unique_ptr<AudioVoice> AudioVoice::Create(AudioClip& clip, float startSeconds) {
    if (!AudioOutput::IsOpen()) return nullptr;
    std::erase_if(output->ringingOut, [](const auto& voice) { return voice->HasEnded(); });
    if (!clip._buffer) {
        const std::optional<Wave> wave = clip.TakeWave();
        if (!wave) {
            Log::Error("The sound {} can no longer be read from {}", clip.Key(), clip._file.string());
            return nullptr;
        }
        clip._buffer = std::make_shared<AudioBuffer>(*wave);
    }

    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) return nullptr;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(clip._buffer->name));
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // The very end is not a valid offset, and would play the clip from its beginning.
    alSourcef(source, AL_SEC_OFFSET, std::max(0.0f, std::min(startSeconds, clip.Length() - 0.001f)));
    return std::unique_ptr<AudioVoice>(new AudioVoice(clip._buffer, source));
}

void AudioVoice::RingOut(std::unique_ptr<AudioVoice> voice) {
    alSourcei(voice->_source, AL_LOOPING, AL_FALSE);
    output->ringingOut.push_back(std::move(voice));
}

AudioVoice::~AudioVoice() {
    alDeleteSources(1, &_source);
}

void AudioVoice::Update(const AudioLevel& level, float pitch, bool loop, bool moving) {
    const ALuint muffler = _buffer->context->muffler;
    alFilterf(muffler, AL_LOWPASS_GAINHF, std::min(level.Treble, 1.0f));
    alSourcei(_source, AL_DIRECT_FILTER, static_cast<ALint>(muffler));
    alSourcef(_source, AL_GAIN, level.Gain);
    alSourcef(_source, AL_PITCH, pitch);
    alSourcei(_source, AL_LOOPING, loop);

    // Playing a voice that reached its end just before a pause would start it again.
    if (std::exchange(_moving, moving) == moving || HasEnded()) return;
    moving ? alSourcePlay(_source) : alSourcePause(_source);
}

bool AudioVoice::HasEnded() const {
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

}  // namespace Engine
