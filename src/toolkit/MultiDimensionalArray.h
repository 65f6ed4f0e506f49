#pragma once
// One fixed-length array wrapped as a single value, so that arrays of arrays can be authored
// (chapters of play-list entries, rows of grid cells, rows of sprites).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace VetraUtils::Common {

template <class T>
class MultiDimensionalArray {
public:
    MultiDimensionalArray() = default;
    explicit MultiDimensionalArray(int size) : elements(static_cast<std::size_t>(size < 0 ? 0 : size)) {
        if (size < 0) throw std::out_of_range("Index was outside the bounds of the array.");
    }
    virtual ~MultiDimensionalArray() = default;

    std::vector<T> elements;

    int Length() const { return static_cast<int>(elements.size()); }

    T& operator[](int index) { return elements.at(checked(index)); }
    const T& operator[](int index) const { return elements.at(checked(index)); }

    // The enumeration reads the length at every step, so it follows the array that `elements`
    // holds at that moment.
    class iterator {
    public:
        iterator(const MultiDimensionalArray* owner, int j) : owner_(owner), j_(j) {}
        const T& operator*() const { return owner_->elements[static_cast<std::size_t>(j_)]; }
        iterator& operator++() { ++j_; return *this; }
        bool operator==(const iterator&) const { return j_ >= owner_->Length(); }

    private:
        const MultiDimensionalArray* owner_;
        int j_;
    };
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, 0); }

private:
    static std::size_t checked(int index) {
        if (index < 0) throw std::out_of_range("Index was outside the bounds of the array.");
        return static_cast<std::size_t>(index);
    }
};

}  // namespace VetraUtils::Common
