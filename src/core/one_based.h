// A fixed array addressed 1 to N, as the counts, colour slots and message table are.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// Shifts an index down by one into a zero-based std::array, while begin and end walk the same
// items from index 1 upwards.
template <typename T, std::size_t N>
class OneBased {
public:
    T& operator[](int index) {
        // Checked only in builds with asserts on, so callers must keep to the range themselves.
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    const T& operator[](int index) const {
        assert(index >= 1 && static_cast<std::size_t>(index) <= N);
        return items_[static_cast<std::size_t>(index - 1)];
    }
    static constexpr int Size() { return static_cast<int>(N); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const OneBased&) const = default;

private:
    // The empty braces value-initialise the items, so numbers start at zero.
    std::array<T, N> items_{};
};
