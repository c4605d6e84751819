#include "Engine/Text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <map>

#include "Engine/Application/Application.h"
#include "Engine/Application/FrameStep.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/Files.h"

namespace Engine::GlyphCache {

namespace {

/// What the fields depend on besides the font; a file made with anything else is not read.
constexpr uint32_t FORMAT[] = {
    1, GlyphField::PIXELS_PER_EM, GlyphField::SPREAD, FREETYPE_MAJOR, FREETYPE_MINOR, FREETYPE_PATCH};
constexpr int LARGEST_SIDE = 1024;

using Key = std::pair<uint64_t, uint32_t>;

struct State {
    bool Read = false;
    bool Changed = false;
    std::map<Key, GlyphField> Fields;
};

EngineLocal<State> state;

std::filesystem::path CacheFile() {
    const std::filesystem::path& folder = Application::SaveDirectory();
    return folder.empty() ? folder : folder / FILE_NAME;
}

/// Takes plain values from the front of the bytes, and answers false once they run out.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    bool AtEnd() const { return _bytes.empty(); }

    template <class T>
    bool Take(T& value) {
        if (_bytes.size() < sizeof value) return false;
        std::memcpy(&value, _bytes.data(), sizeof value);
        _bytes.remove_prefix(sizeof value);
        return true;
    }

    bool Take(std::vector<uint8_t>& pixels, size_t count) {
        if (_bytes.size() < count) return false;
        pixels.assign(_bytes.begin(), _bytes.begin() + static_cast<std::ptrdiff_t>(count));
        _bytes.remove_prefix(count);
        return true;
    }

private:
    std::string_view _bytes;
};

template <class T>
void Put(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A file of another format, or one cut short, is read as empty and replaced at the next save.
std::map<Key, GlyphField> Parse(std::string_view bytes) {
    Reader reader(bytes);
    for (const uint32_t expected : FORMAT) {
        uint32_t value = 0;
        if (!reader.Take(value) || value != expected) return {};
    }
    std::map<Key, GlyphField> fields;
    while (!reader.AtEnd()) {
        Key key;
        GlyphField field;
        if (!reader.Take(key.first) || !reader.Take(key.second) || !reader.Take(field.Left) ||
            !reader.Take(field.Top) || !reader.Take(field.Width) || !reader.Take(field.Height)) {
            return {};
        }
        if (field.Width < 0 || field.Height < 0 || field.Width > LARGEST_SIDE || field.Height > LARGEST_SIDE) return {};
        if (!reader.Take(field.Pixels, static_cast<size_t>(field.Width) * field.Height)) return {};
        fields.insert_or_assign(key, std::move(field));
    }
    return fields;
}

State& Opened() {
    if (!std::exchange(state->Read, true)) {
        if (const std::filesystem::path file = CacheFile(); !file.empty()) {
            state->Fields = Parse(Files::Read(file).value_or(""));
        }
    }
    return *state;
}

void Save() {
    if (!state.IfMade() || !state->Changed || CacheFile().empty()) return;
    std::string bytes;
    for (const uint32_t value : FORMAT) Put(bytes, value);
    for (const auto& [key, field] : state->Fields) {
        Put(bytes, key.first);
        Put(bytes, key.second);
        for (const int value : {field.Left, field.Top, field.Width, field.Height}) Put(bytes, value);
        bytes.append(field.Pixels.begin(), field.Pixels.end());
    }
    // The cache only saves time, so a folder that refuses it is no failure: the glyphs are drawn again next run.
    try {
        Files::Write(CacheFile(), bytes);
    } catch (const std::exception& error) {
        Log::Info("The glyph cache was not kept: {}", error.what());
        return;
    }
    state->Changed = false;
}

const FrameStep saveOnPause{Phase::Paused, 60, &Save};
const FrameStep saveOnStop{Phase::Stopping, 60, &Save};

}  // namespace

uint64_t FontKey(std::string_view fontBytes) {
    // FNV-1a, which unlike std::hash is the same in every build.
    uint64_t key = 14695981039346656037ull;
    for (const char byte : fontBytes) key = (key ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
    return key;
}

std::optional<GlyphField> Find(uint64_t font, uint32_t glyph) {
    const std::map<Key, GlyphField>& fields = Opened().Fields;
    const auto found = fields.find({font, glyph});
    if (found == fields.end()) return std::nullopt;
    return found->second;
}

void Keep(uint64_t font, uint32_t glyph, const GlyphField& field) {
    State& opened = Opened();
    opened.Fields.insert_or_assign(Key{font, glyph}, field);
    opened.Changed = true;
}

}  // namespace Engine::GlyphCache
