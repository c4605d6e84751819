#pragma once

#include <utility>

namespace Engine::Detail {

/// Shares a plain value on the main thread and frees it with its last copy. It is the engine's own plumbing, for
/// state that has no identity: listener lists, task results, cancellation flags.
template <class T>
class Shared {
public:
    Shared() = default;
    Shared(const Shared& other) : _block(other._block) {
        if (_block) ++_block->Owners;
    }
    Shared(Shared&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    ~Shared() {
        if (_block && --_block->Owners == 0) delete _block;
    }
    Shared& operator=(Shared other) noexcept {
        std::swap(_block, other._block);
        return *this;
    }

    template <class... Args>
    static Shared Make(Args&&... args) {
        Shared shared;
        shared._block = new Block{T(std::forward<Args>(args)...)};
        return shared;
    }

    explicit operator bool() const { return _block != nullptr; }
    T* operator->() const { return &_block->Value; }
    T& operator*() const { return _block->Value; }
    bool IsUnique() const { return _block->Owners == 1; }
    bool operator==(const Shared&) const = default;

private:
    struct Block {
        T Value;
        int Owners = 1;
    };

    Block* _block = nullptr;
};

}  // namespace Engine::Detail
