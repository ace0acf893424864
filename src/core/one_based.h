// A fixed array addressed 1 to N, as the counts, colour slots and message table are. Every index
// is checked, in every build: one out of range is refused with std::out_of_range, which ends the
// command it came from in the failure box, instead of reading or writing past the array.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

// Raises the refusal of `index` for an array addressed 1 to `size`.
[[noreturn]] inline void refuseOneBasedIndex(int index, std::size_t size) {
    throw std::out_of_range("Index " + std::to_string(index) + " is outside 1 to " +
                            std::to_string(size));
}

template <typename T, std::size_t N>
class OneBased {
public:
    T& operator[](int index) { return items_[position(index)]; }
    const T& operator[](int index) const { return items_[position(index)]; }
    static constexpr int size() { return static_cast<int>(N); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const OneBased&) const = default;

private:
    static std::size_t position(int index) {
        if (index < 1 || static_cast<std::size_t>(index) > N) refuseOneBasedIndex(index, N);
        return static_cast<std::size_t>(index - 1);
    }

    // The empty braces value-initialise the items, so numbers start at zero.
    std::array<T, N> items_{};
};
