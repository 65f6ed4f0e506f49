#pragma once
// One fixed-length array wrapped as a single value, so that arrays of arrays can be authored
// (chapters of play-list entries, rows of grid cells, rows of sprites).

#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reflection/Fields.h"

namespace VetraUtils::Common {

template <class T>
class MultiDimensionalArray {
public:
    using value_type = T;
    // Proxies for bool, plain references otherwise.
    using reference = typename std::vector<T>::reference;
    using const_reference = typename std::vector<T>::const_reference;

    MultiDimensionalArray() = default;
    // `size` empty slots: no element, zero or false, by T.
    explicit MultiDimensionalArray(int size) : elements(checkedSize(size)) {}
    virtual ~MultiDimensionalArray() = default;
    MultiDimensionalArray(const MultiDimensionalArray&) = default;
    MultiDimensionalArray(MultiDimensionalArray&&) noexcept = default;
    MultiDimensionalArray& operator=(const MultiDimensionalArray&) = default;
    MultiDimensionalArray& operator=(MultiDimensionalArray&&) noexcept = default;

    std::vector<T> elements;

    int Length() const { return static_cast<int>(elements.size()); }

    reference operator[](int index) { return elements[checkedIndex(index)]; }
    const_reference operator[](int index) const { return elements[checkedIndex(index)]; }

    // The enumeration reads the length at every step, so it follows the array that `elements`
    // holds at that moment. It only goes forward; a new one starts again from 0.
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(const MultiDimensionalArray* owner, int j) : owner_(owner), j_(j) {}
        const_reference operator*() const { return owner_->elements[static_cast<std::size_t>(j_)]; }
        iterator& operator++() {
            ++j_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++j_;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return j_ >= owner_->Length(); }

    private:
        const MultiDimensionalArray* owner_ = nullptr;
        int j_ = 0;
    };
    iterator begin() const { return iterator(this, 0); }
    std::default_sentinel_t end() const { return std::default_sentinel; }

private:
    static std::size_t checkedSize(int size) {
        if (size < 0) throw std::out_of_range("Array size cannot be negative.");
        return static_cast<std::size_t>(size);
    }
    std::size_t checkedIndex(int index) const {
        if (index < 0 || index >= Length()) throw std::out_of_range("Index was outside the bounds of the array.");
        return static_cast<std::size_t>(index);
    }
};

}  // namespace VetraUtils::Common

namespace platform {

// A subclass that describes its own fields is read as that record instead.
template <class A>
concept AuthoredArray = requires { typename A::value_type; } &&
                        std::is_base_of_v<VetraUtils::Common::MultiDimensionalArray<typename A::value_type>, A> &&
                        !DescribedRecord<A>;

// An authored array (or a subclass that only fixes the element type) is written as the list of
// its elements, or as an object whose one member "elements" is that list:
//   "grid": [["#a", "#b"], ["#c", "#d"]]      "row": {"elements": ["#a", "#b"]}
template <AuthoredArray A>
struct FieldCodec<A> {
    static Binder<A> parse(const Json& j, ParseContext& c) {
        using T = typename A::value_type;
        const Json* list = &j;
        std::optional<ParseContext::Scope> scope;
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() != "elements") {
                    ParseContext::Scope unknown(c, it.key());
                    c.fail("unknown field");
                }
            }
            if (!j.contains("elements")) c.fail("expected a list of elements or {\"elements\": [...]}");
            scope.emplace(c, "elements");
            list = &j.at("elements");
        }
        if (!list->is_array()) c.fail("expected a list of elements, found " + jsonTypeName(*list));
        std::vector<Binder<T>> items;
        for (std::size_t i = 0; i < list->size(); ++i) {
            ParseContext::Scope item(c, "[" + std::to_string(i) + "]");
            items.push_back(FieldCodec<T>::parse((*list)[i], c));
        }
        return [items](A& out, BuildContext& b) {
            out.elements.assign(items.size(), T{});
            for (std::size_t i = 0; i < items.size(); ++i) {
                T value{};
                items[i](value, b);
                out.elements[i] = std::move(value);
            }
        };
    }
};

}  // namespace platform
