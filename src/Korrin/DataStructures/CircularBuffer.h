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
    explicit CircularBuffer(int capacity, std::vector<T> items = {})
        : _buffer(std::move(items)), _count(static_cast<int>(_buffer.size())) {
        if (capacity < 1) throw std::invalid_argument("Circular buffer cannot have negative or zero capacity.");
        if (_count > capacity) throw std::invalid_argument("Too many items to fit circular buffer");
        _buffer.resize(capacity);
    }

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    int Count() const override { return _count; }
    bool IsFull() const { return _count == Capacity(); }
    bool IsEmpty() const { return _count == 0; }

    /// 0 is the front.
    T& operator[](int index) { return _buffer[CheckedSlot(index)]; }
    const T& operator[](int index) const override { return _buffer[CheckedSlot(index)]; }
    const T& Front() const { return End(0); }
    const T& Back() const { return End(_count - 1); }

    /// A view, front to back.
    auto Items() const {
        return std::views::iota(0, _count) | std::views::transform([this](int i) -> const T& { return (*this)[i]; });
    }
    std::vector<T> ToArray() const {
        std::vector<T> items(ArrayOne().begin(), ArrayOne().end());
        items.insert(items.end(), ArrayTwo().begin(), ArrayTwo().end());
        return items;
    }

    void PushBack(T item) {
        if (IsFull()) PopFront();
        _buffer[InternalIndex(_count++)] = std::move(item);
    }
    void PushFront(T item) {
        if (IsFull()) PopBack();
        _start = InternalIndex(Capacity() - 1);
        _buffer[_start] = std::move(item);
        ++_count;
    }
    void PopBack() { Take(_count - 1); }
    void PopFront() {
        Take(0);
        _start = InternalIndex(1);
    }
    void Clear() { _start = _count = 0; }

private:
    /// The slot of the element at that place from the front.
    int InternalIndex(int index) const { return (_start + index) % Capacity(); }

    int CheckedSlot(int index) const {
        if (IsEmpty()) throw std::out_of_range(fmt::format("Cannot access index {}. Buffer is empty", index));
        if (index >= 0 && index < _count) return InternalIndex(index);
        throw std::out_of_range(fmt::format("Cannot access index {}. Buffer size is {}", index, _count));
    }

    void ThrowIfEmpty(std::string_view message) const {
        if (IsEmpty()) throw Exception(std::string(message));
    }

    const T& End(int index) const {
        ThrowIfEmpty("Cannot access an empty buffer.");
        return _buffer[InternalIndex(index)];
    }

    void Take(int index) {
        ThrowIfEmpty("Cannot take elements from an empty buffer.");
        _buffer[InternalIndex(index)] = T();
        --_count;
    }

    // The elements lie in one run of slots from the front, or, where they wrap, in two: the second from slot 0.
    std::span<const T> ArrayOne() const {
        return std::span(_buffer).subspan(static_cast<size_t>(_start),
                                          static_cast<size_t>(std::min(_count, Capacity() - _start)));
    }
    std::span<const T> ArrayTwo() const {
        return std::span(_buffer).first(static_cast<size_t>(std::max(0, _start + _count - Capacity())));
    }

    std::vector<T> _buffer;
    int _count;
    int _start = 0;
};

}  // namespace Korrin
