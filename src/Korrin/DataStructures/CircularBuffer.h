#pragma once

#include <ranges>
#include <stdexcept>

#include "Engine/Core/Exception.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// A row of at most so many elements. Adding to a full one drops the element at the other end.
template <class T>
class CircularBuffer {
public:
    explicit CircularBuffer(int capacity, std::vector<T> items = {})
        : _buffer(std::move(items)), _count(static_cast<int>(_buffer.size())) {
        if (capacity < 1) throw std::invalid_argument("Circular buffer cannot have negative or zero capacity.");
        if (_count > capacity) throw std::invalid_argument("Too many items to fit circular buffer");
        _buffer.resize(capacity);
    }

    int Capacity() const { return static_cast<int>(_buffer.size()); }
    int Count() const { return _count; }
    bool IsFull() const { return _count == Capacity(); }
    bool IsEmpty() const { return _count == 0; }

    /// 0 is the front.
    T& operator[](int index) { return _buffer[CheckedSlot(index)]; }
    const T& operator[](int index) const { return _buffer[CheckedSlot(index)]; }
    const T& Front() const { return End(0); }
    const T& Back() const { return End(_count - 1); }

    /// A view, front to back.
    auto Items() const {
        return std::views::iota(0, _count) | std::views::transform([this](int i) -> const T& { return (*this)[i]; });
    }
    std::vector<T> ToArray() const {
        const auto items = Items();
        return std::vector<T>(items.begin(), items.end());
    }

    void PushBack(T item) {
        if (IsFull()) PopFront();
        _buffer[Slot(_count++)] = std::move(item);
    }
    void PushFront(T item) {
        if (IsFull()) PopBack();
        _start = Slot(Capacity() - 1);
        _buffer[_start] = std::move(item);
        ++_count;
    }
    void PopBack() { Take(_count - 1); }
    void PopFront() {
        Take(0);
        _start = Slot(1);
    }
    void Clear() { _start = _count = 0; }

private:
    int Slot(int index) const { return (_start + index) % Capacity(); }

    int CheckedSlot(int index) const {
        if (IsEmpty()) throw std::out_of_range(fmt::format("Cannot access index {}. Buffer is empty", index));
        if (index >= 0 && index < _count) return Slot(index);
        throw std::out_of_range(fmt::format("Cannot access index {}. Buffer size is {}", index, _count));
    }

    const T& End(int index) const {
        if (IsEmpty()) throw Exception("Cannot access an empty buffer.");
        return _buffer[Slot(index)];
    }

    void Take(int index) {
        if (IsEmpty()) throw Exception("Cannot take elements from an empty buffer.");
        _buffer[Slot(index)] = T();
        --_count;
    }

    std::vector<T> _buffer;
    int _count;
    int _start = 0;
};

}  // namespace Korrin
