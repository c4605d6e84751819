/*
 * Builds mark-up as a tree of small values and renders it in two passes over a composite's
 * children: prefixes from last to first, then suffixes from first to last. Plain text is stored as
 * a suffix, so it lands after the opening tags. Rendering appends to a buffer that is either made
 * for the call or kept per thread. The switch and the minimum capacity are atomics shared by all
 * threads, while the buffer itself is touched only by its own thread.
 */
#include "Korrin/Core/Debugging/RichText.h"

#include <atomic>
#include <memory>

#include <algorithm>

#include "Engine/Math/Math.h"

namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder {

namespace {

std::string HexOf(const Color& color) {
    // Clamping keeps each channel to two digits: 2.0 would otherwise give 510, which prints as
    // "1FE". A colour of (1, 0.2, 0, 1) gives "#FF3300FF".
    const auto byte = [](float channel) { return Math::RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace

const RichText RichText::EMPTY = "";
const RichText RichText::BOLD = Tag("<b>", "</b>");
const RichText RichText::ITALIC = Tag("<i>", "</i>");
const RichText RichText::UNDERLINE = Tag("<u>", "</u>");
const RichText RichText::STRIKETHROUGH = Tag("<s>", "</s>");
// A preset without a prefix follows the text instead of enclosing it: `"x" / SPACE` renders as "x
// ".
const RichText RichText::SPACE = " ";
const RichText RichText::SLASH = "/";
const RichText RichText::BACKSLASH = "\\";
const RichText RichText::NEW_LINE = "\n";
const RichText RichText::TAB = "\t";
// Brackets are tags like the mark-up, so `"x" / ROUND_BRACKET` renders as "(x)".
const RichText RichText::ROUND_BRACKET = Tag("(", ")");
const RichText RichText::CURLY_BRACKET = Tag("{", "}");
const RichText RichText::SQUARE_BRACKET = Tag("[", "]");
const RichText RichText::ANGLE_BRACKET = Tag("<", ">");
const RichText RichText::AQUA = Color("#00ffffff");
const RichText RichText::BLACK = Color("#000000ff");
const RichText RichText::BLUE = Color("#0000ffff");
const RichText RichText::BROWN = Color("#a52a2aff");
const RichText RichText::CYAN = Color("#00ffffff");
const RichText RichText::DARKBLUE = Color("#0000a0ff");
const RichText RichText::FUCHSIA = Color("#ff00ffff");
const RichText RichText::GREEN = Color("#008000ff");
const RichText RichText::GREY = Color("#808080ff");
const RichText RichText::LIGHTBLUE = Color("#add8e6ff");
const RichText RichText::LIME = Color("#00ff00ff");
const RichText RichText::MAGENTA = Color("#ff00ffff");
const RichText RichText::MAROON = Color("#800000ff");
const RichText RichText::NAVY = Color("#000080ff");
const RichText RichText::OLIVE = Color("#808000ff");
const RichText RichText::ORANGE = Color("#ffa500ff");
const RichText RichText::PURPLE = Color("#800080ff");
const RichText RichText::RED = Color("#ff0000ff");
const RichText RichText::SILVER = Color("#c0c0c0ff");
const RichText RichText::TEAL = Color("#008080ff");
const RichText RichText::WHITE = Color("#ffffffff");
const RichText RichText::YELLOW = Color("#ffff00ff");

// The child list is made even for a text without children, because a missing list marks the
// default value, which ignores whatever is added.
RichText::RichText(std::string text) : _suffix(std::move(text)), _items(std::make_shared<std::vector<RichText>>()) {}

RichText RichText::Tag(std::string prefix, std::string suffix) {
    RichText tag(std::move(suffix));
    tag._prefix = std::move(prefix);
    return tag;
}

RichText RichText::Composite(std::vector<RichText> items) {
    // Starts from an empty text and not from the default value, so that there is a list to fill.
    RichText composite("");
    *composite._items = std::move(items);
    return composite;
}

RichText RichText::Color(std::string_view color) {
    return Tag(fmt::format("<color={}>", color), "</color>");
}

RichText RichText::Color(const Engine::Color& color) {
    return Color(HexOf(color));
}

RichText RichText::Size(int size) {
    return Size(std::to_string(size));
}

RichText RichText::Size(std::string_view size) {
    return Tag(fmt::format("<size={}>", size), "</size>");
}

RichText RichText::TextSprite(std::string_view spriteName, std::string_view color) {
    // This is plain text and not a tag: applied with `/`, the sprite comes after the text.
    return fmt::format("<sprite name=\"{}\" color={}>", spriteName, color);
}

RichText RichText::TextSprite(std::string_view spriteName, const Engine::Color& color) {
    return TextSprite(spriteName, HexOf(color));
}

// The first addition to a plain text gives this value a new list, so earlier copies do not see it.
// Later additions go into the list that copies share.
RichText& RichText::Add(RichText item) {
    if (!_items) return *this;
    // A plain text becomes a composite first: its own text is written last, so tags could not enclose it, and it may be
    // a preset, which everybody shares.
    if (_prefix.empty() && _items->empty()) *this = Composite({*this});
    _items->push_back(std::move(item));
    return *this;
}

namespace {

std::atomic<bool> cacheStringBuilder = true;
std::atomic<int> cachedStringBuilderMinCapacity = 512;
/// Raised when caching stops, so that every thread drops its buffer.
std::atomic<int> cacheGeneration = 0;

struct CachedBuffer {
    std::unique_ptr<std::string> Text;
    int Generation = 0;
};
thread_local CachedBuffer cachedBuffer;

/// This thread's buffer, made again when caching has stopped since or it holds less than it now must.
std::string& TakeCachedBuffer() {
    CachedBuffer& cached = cachedBuffer;
    const int least = cachedStringBuilderMinCapacity;
    // The generation is compared because stopping the cache on one thread cannot reach the buffers
    // of the others. A buffer made at generation 0 is replaced here once the count is 1.
    if (!cached.Text || cached.Generation != cacheGeneration || cached.Text->capacity() < static_cast<size_t>(least)) {
        cached.Text = std::make_unique<std::string>();
        cached.Text->reserve(static_cast<size_t>(std::max(least, 0)));
        cached.Generation = cacheGeneration;
    }
    return *cached.Text;
}

}  // namespace

bool RichText::CacheStringBuilder() {
    return cacheStringBuilder;
}

void RichText::SetCacheStringBuilder(bool cache) {
    cacheStringBuilder = cache;
    if (!cache) {
        ++cacheGeneration;
        // Only the calling thread's buffer can be freed at once; another thread's stays allocated
        // until that thread next takes it or ends.
        cachedBuffer.Text.reset();
    }
}

int RichText::CachedStringBuilderMinCapacity() {
    return cachedStringBuilderMinCapacity;
}

void RichText::SetCachedStringBuilderMinCapacity(int capacity) {
    cachedStringBuilderMinCapacity = capacity;
    // Only a buffer that is too small goes. Lowering the minimum from 512 to 100 keeps the larger
    // buffer.
    if (cachedBuffer.Text && cachedBuffer.Text->capacity() < static_cast<size_t>(std::max(capacity, 0))) {
        cachedBuffer.Text.reset();
    }
}

size_t RichText::CachedStringBuilderCapacity() {
    const CachedBuffer& cached = cachedBuffer;
    // A buffer from an older generation counts as none, since the next rendering would replace it.
    return cached.Text && cached.Generation == cacheGeneration ? cached.Text->capacity() : 0;
}

std::string RichText::ToString() const {
    // One buffer a thread is enough, because children append to the buffer they are given and
    // never call ToString themselves.
    if (cacheStringBuilder) return ToString(TakeCachedBuffer());
    std::string buffer;
    buffer.reserve(StringBuilderMinCapacity);
    return ToString(buffer);
}

std::string RichText::ToString(std::string& buffer) const {
    buffer.clear();
    ApplyPrefix(buffer);
    ApplySuffix(buffer);
    // Returns a copy, so the result outlives the next rendering into the same buffer.
    return buffer;
}

void RichText::ApplySuffix(std::string& buffer) const {
    if (_items) {
        // Later tags enclose earlier ones, so they must open first. `"x" / BOLD / RED` holds "x",
        // BOLD and RED: this pass writes "<color=#ff0000ff><b>", the next "x</b></color>". A child
        // that is itself a composite has no prefix and writes all its content in the second pass.
        for (auto item = _items->rbegin(); item != _items->rend(); ++item) item->ApplyPrefix(buffer);
        for (const RichText& item : *_items) item.ApplySuffix(buffer);
    }
    buffer += _suffix;
}

}  // namespace Korrin::inline Core::inline Debugging::inline HtmlBuilder
