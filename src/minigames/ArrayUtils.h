#pragma once
// Shuffles, comparisons and printing for arrays and lists.
//
// A shuffle records its swap partners in lastOrder, so the same moves can then be applied to
// parallel arrays (the pictures and the sounds of the same answers stay aligned). lastOrder is
// shared by every caller and replaced by every shuffle: apply it right after its shuffle.
//
// "Arrays" and "lists" are any random-access containers (std::vector, std::array, spans); the
// list forms differ only in their error messages.

#include <algorithm>
#include <concepts>
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/core/EngineOwned.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace VetraUtils::Common {

class ArrayUtils {
public:
    // The swap partners of the last shuffle, one per position; none before the first shuffle.
    // The running engine's last shuffle: a new engine (a new run, the next test) has none.
    static inline platform::EngineOwned<std::optional<std::vector<int>>, ArrayUtils> lastOrder;

    template <std::ranges::random_access_range A>
    static void randomize(A& array) {
        shuffle(array);
    }
    template <std::ranges::random_access_range L>
    static void randomizeList(L& list) {
        shuffle(list);
    }

    // Moves the elements of `array` exactly as the last shuffle moved those of its array.
    template <std::ranges::random_access_range A>
    static void randomizeSameOrder(A& array) {
        if (!lastOrder) throw std::runtime_error("You need to use randomize first to use randomizeSameOrder!");
        if (std::ranges::ssize(array) != std::ssize(*lastOrder))
            throw std::invalid_argument("The given array needs to be same length as previously randomized array!");
        replay(array);
    }
    template <std::ranges::random_access_range L>
    static void randomizeListSameOrder(L& list) {
        if (!lastOrder) throw std::runtime_error("You need to use randomize first to use randomizeListSameOrder!");
        if (std::ranges::ssize(list) != std::ssize(*lastOrder))
            throw std::invalid_argument("The given list needs to be same length as previously randomized list!");
        replay(list);
    }

    // Same length, and every element of array1 occurs somewhere in array2 (membership, not counts).
    template <std::ranges::forward_range A1, std::ranges::forward_range A2>
    static bool compareArrays(const A1& array1, const A2& array2) {
        if (std::ranges::distance(array1) != std::ranges::distance(array2)) return false;
        return std::ranges::all_of(array1, [&](const auto& e) { return contains(array2, e); });
    }
    // Same length and equal element by element.
    template <std::ranges::forward_range A1, std::ranges::forward_range A2>
    static bool compareOrderedArrays(const A1& array1, const A2& array2) {
        return std::ranges::equal(array1, array2);
    }
    // The elements of array1 that occur in array2, in array1's order, repeats kept.
    template <std::ranges::forward_range A1, std::ranges::forward_range A2>
    static auto getCommonElements(const A1& array1, const A2& array2) {
        std::vector<std::ranges::range_value_t<A1>> common;
        for (const auto& e : array1)
            if (contains(array2, e)) common.push_back(e);
        return common;
    }
    template <std::ranges::forward_range A>
    static bool hasDuplicates(const A& array) {
        for (auto i = std::ranges::begin(array); i != std::ranges::end(array); ++i)
            for (auto j = std::next(i); j != std::ranges::end(array); ++j)
                if (*i == *j) return true;
        return false;
    }
    // array1's elements, then array2's.
    template <std::ranges::forward_range A1, std::ranges::forward_range A2>
    static auto Concat(const A1& array1, const A2& array2) {
        std::vector<std::ranges::range_value_t<A1>> joined(std::ranges::begin(array1), std::ranges::end(array1));
        joined.insert(joined.end(), std::ranges::begin(array2), std::ranges::end(array2));
        return joined;
    }

    template <std::ranges::input_range A>
    static std::string ArrayToString(const A& array, std::string_view separator = ",") {
        std::string text;
        bool first = true;
        for (const auto& e : array) {
            if (!first) text += separator;
            first = false;
            text += elementText(e);
        }
        return text;
    }
    template <std::ranges::input_range A>
    static void printArray(const A& array) {
        platform::Log::info(ArrayToString(array, ","));
    }
    template <std::ranges::input_range L>
    static void printList(const L& list) {
        platform::Log::info(ArrayToString(list, ","));
    }

private:
    // The swap-with-any-position shuffle: position i swaps with any position, i included. It is
    // not uniform over the orders, but its recorded steps are what the same-order forms replay.
    template <class A>
    static void shuffle(A& array) {
        const auto n = static_cast<int>(std::ranges::ssize(array));
        std::vector<int> order(static_cast<std::size_t>(n));
        auto& random = platform::Random::instance();
        auto first = std::ranges::begin(array);
        for (int i = 0; i < n; ++i) {
            const int a = random.range(0, n);
            order[static_cast<std::size_t>(i)] = a;
            std::ranges::iter_swap(first + i, first + a);
        }
        lastOrder = std::move(order);
    }
    template <class A>
    static void replay(A& array) {
        auto first = std::ranges::begin(array);
        const auto& order = *lastOrder;
        for (std::size_t i = 0; i < order.size(); ++i)
            std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(i), first + order[i]);
    }

    template <class R, class E>
    static bool contains(const R& range, const E& e) {
        return std::ranges::any_of(range, [&](const auto& x) { return x == e; });
    }

    template <class E>
    static std::string elementText(const E& e) {
        if constexpr (requires { e.ToString(); }) {
            return std::string(e.ToString());
        } else if constexpr (requires { e.toString(); }) {
            return std::string(e.toString());
        } else {
            return fmt::format("{}", e);
        }
    }
};

}  // namespace VetraUtils::Common
