#include "Korrin/Data/Ranges.h"

#include <algorithm>

#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT_STRUCT(FloatRange) {
    FIELD(LowerLimit).Json("LowerLimit");
    FIELD(UpperLimit).Json("UpperLimit");
}

REFLECT_STRUCT(IntegerRange) {
    FIELD(_LowerLimit).Json("ll").Alias("_LowerLimit");
    FIELD(_UpperLimit).Json("up").Alias("_UpperLimit");
}

REFLECT_STRUCT(MinMaxPair) {
    FIELD(Min).Json("Min");
    FIELD(Max).Json("Max");
}

namespace {
template <class Pair, class Number>
void ReadPair(const Json& node, Reader& reader, Pair& pair, Number& first, Number& second) {
    if (!node.IsArray()) return reader.ReadFields(node, {&TypeOf<Pair>(), &pair});
    if (node.Items().size() != 2) throw JsonException("Expected two numbers");
    CodecOf<Number>().Read(node.Items()[0], &first, reader);
    CodecOf<Number>().Read(node.Items()[1], &second, reader);
}

template <class Pair>
Json WritePair(Pair pair, Writer& writer) {
    return writer.WriteFields({&TypeOf<Pair>(), &pair});
}

// An empty range puts a value above it at 1 and below it at 0; the limit itself, which a plain division would make
// not-a-number, is at 0.
float Ratio(float offset, float length) {
    if (length == 0) return offset > 0 ? 1.0f : 0.0f;
    return Math::Clamp01(offset / length);
}
}  // namespace

float FloatRange::LinearEvaluateFor(float t) const {
    return Math::Lerp(LowerLimit, UpperLimit, t);
}

float FloatRange::GetRangeRatio(float value) const {
    return Ratio(value - LowerLimit, UpperLimit - LowerLimit);
}

float FloatRange::RandomValueWithinRange() const {
    return Engine::Random::Range(LowerLimit, UpperLimit);
}

float FloatRange::ClampValueToRange(float value) const {
    return Math::Clamp(value, LowerLimit, UpperLimit);
}

void FloatRange::ReadFrom(const Json& node, Reader& reader) {
    ReadPair(node, reader, *this, LowerLimit, UpperLimit);
}

Json FloatRange::WriteTo(Writer& writer) const {
    return WritePair(*this, writer);
}

float IntegerRange::GetRangeRatio(float value) const {
    return Ratio(value - static_cast<float>(_LowerLimit), static_cast<float>(int64_t{_UpperLimit} - _LowerLimit));
}

float IntegerRange::RandomValueWithinRange() const {
    return static_cast<float>(Engine::Random::Range(_LowerLimit, _UpperLimit));
}

float IntegerRange::GetMidPoint() const {
    const int64_t middle = (int64_t{_LowerLimit} + _UpperLimit) / 2;
    return static_cast<float>(middle);
}

std::vector<int> IntegerRange::GetIntegerVariationRange(int middle) const {
    std::vector<int> values{middle};
    for (int i = 0; i < _UpperLimit; ++i) values.push_back(Math::SaturatingAdd(middle, i + 1));
    for (int i = 0; i < _LowerLimit; ++i) values.push_back(std::max(0, Math::SaturatingAdd(middle, -i - 1)));
    return values;
}

void IntegerRange::ReadFrom(const Json& node, Reader& reader) {
    ReadPair(node, reader, *this, _LowerLimit, _UpperLimit);
}

Json IntegerRange::WriteTo(Writer& writer) const {
    return WritePair(*this, writer);
}

float MinMaxPair::Clamp(float value) const {
    return Math::Clamp(value, Min, Max);
}

float MinMaxPair::RandomValue() const {
    return Engine::Random::Range(Min, Max);
}

void MinMaxPair::ReadFrom(const Json& node, Reader& reader) {
    ReadPair(node, reader, *this, Min, Max);
}

Json MinMaxPair::WriteTo(Writer& writer) const {
    return WritePair(*this, writer);
}

}  // namespace Korrin
