#pragma once

#include <algorithm>
#include <ranges>
#include <span>
#include <stdexcept>

#include "Engine/Core/Exception.h"
#include "Korrin/DataStructures/IReadOnlyList.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A row of at most so many elements. Adding to a full one drops the element at the other end.
template <class T>
class CircularBuffer final : public IReadOnlyList<T> {
public:
    explicit CircularBuffer(int capacity) : CircularBuffer(capacity, {}) {}
    /// The items fill the slots from the first one on.
    CircularBuffer(int capacity, std::vector<T> items) {
        if (capacity < 1) throw std::invalid_argument("Circular buffer cannot have negative or zero capacity.");
        if (std::ssize(items) > capacity) throw std::invalid_argument("Too many items to fit circular buffer");
        _count = static_cast<int>(items.size());
        _buffer = std::move(items);
        _buffer.resize(static_cast<size_t>(capacity));
        _end = _count == capacity ? 0 : _count;
    }

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    bool IsFull() const { return _count == Capacity(); }
    bool IsEmpty() const { return _count == 0; }
    int Count() const override { return _count; }

    /// 0 is the front.
    T& operator[](int index) { return _buffer[CheckedSlot(index)]; }
    const T& operator[](int index) const override { return _buffer[CheckedSlot(index)]; }

    /// The elements stay in their slots until they are overwritten.
    void Clear() { _start = _end = _count = 0; }

    const T& Front() const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        return _buffer[Slot(_start)];
    }
    const T& Back() const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        return _buffer[Slot((_end != 0 ? _end : Capacity()) - 1)];
    }

    void PushBack(T item) {
        _buffer[Slot(_end)] = std::move(item);
        Increment(_end);
        if (IsFull()) {
            _start = _end;
        } else {
            ++_count;
        }
    }
    void PushFront(T item) {
        Decrement(_start);
        if (IsFull()) {
            _end = _start;
        } else {
            ++_count;
        }
        _buffer[Slot(_start)] = std::move(item);
    }
    void PopBack() {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        Decrement(_end);
        _buffer[Slot(_end)] = T();
        --_count;
    }
    void PopFront() {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        _buffer[Slot(_start)] = T();
        Increment(_start);
        --_count;
    }

    std::vector<T> ToArray() const {
        std::vector<T> items;
        items.reserve(static_cast<size_t>(_count));
        items.insert(items.end(), ArrayOne().begin(), ArrayOne().end());
        items.insert(items.end(), ArrayTwo().begin(), ArrayTwo().end());
        return items;
    }
    /// Front to back, over the slots that held the elements when it was made; each is read as it is reached. The
    /// buffer must outlive it, so a temporary buffer has none.
    auto GetEnumerator() const& {
        const std::span<const T> one = ArrayOne(), two = ArrayTwo();
        return std::views::iota(size_t{0}, one.size() + two.size()) |
               std::views::transform(
                   [one, two](size_t i) -> const T& { return i < one.size() ? one[i] : two[i - one.size()]; });
    }
    void GetEnumerator() const&& = delete;

private:
    static size_t Slot(int index) { return static_cast<size_t>(index); }

    void ThrowIfEmpty(std::string_view message) const {
        if (IsEmpty()) throw Exception(std::string(message));
    }
    void Increment(int& index) const {
        if (++index == Capacity()) index = 0;
    }
    void Decrement(int& index) const {
        if (index == 0) index = Capacity();
        --index;
    }
    /// The slot of the element at that place from the front.
    int InternalIndex(int index) const {
        return index < Capacity() - _start ? _start + index : _start + index - Capacity();
    }
    int CheckedSlot(int index) const {
        if (IsEmpty()) throw std::out_of_range(fmt::format("Cannot access index {}. Buffer is empty", index));
        if (index >= _count)
            throw std::out_of_range(fmt::format("Cannot access index {}. Buffer size is {}", index, _count));
        if (index < 0) throw std::out_of_range(fmt::format("Cannot access index {}", index));
        return InternalIndex(index);
    }

    // The elements lie in one run of slots from the front, or, where they wrap or fill the buffer, in two: the second
    // from slot 0.
    std::span<const T> ArrayOne() const {
        if (IsEmpty()) return {};
        const int end = _start < _end ? _end : Capacity();
        return std::span(_buffer).subspan(Slot(_start), Slot(end - _start));
    }
    std::span<const T> ArrayTwo() const {
        if (IsEmpty() || _start < _end) return {};
        return std::span(_buffer).first(Slot(_end));
    }

    std::vector<T> _buffer;
    int _count = 0;
    int _end = 0;    ///< The slot that the next PushBack writes.
    int _start = 0;  ///< The slot of the front.
};

}  // namespace Korrin
