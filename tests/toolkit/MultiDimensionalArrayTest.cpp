#include "toolkit/MultiDimensionalArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/TypeRegistry.h"
#include "support/Harness.h"

namespace {

using VetraUtils::Common::MultiDimensionalArray;

// Checked at compile time: the iterator has to meet the standard input range requirements, not
// merely work in a range-based for loop.
static_assert(std::ranges::input_range<MultiDimensionalArray<int>>);

// Copies what the array's own iterators deliver, so comparing the result tests the enumeration
// rather than the elements member directly.
template <class T>
std::vector<T> enumerate(const MultiDimensionalArray<T>& array) {
    std::vector<T> out;
    for (const auto& e : array) out.push_back(e);
    return out;
}

TEST(MultiDimensionalArray, NewSlotsAreEmpty) {
    MultiDimensionalArray<int> none(0);
    EXPECT_EQ(none.Length(), 0);
    EXPECT_TRUE(enumerate(none).empty());

    auto object = std::make_shared<std::string>("cell");
    MultiDimensionalArray<std::shared_ptr<std::string>> objects(3);
    EXPECT_EQ(objects.Length(), 3);
    objects[1] = object;
    auto seen = enumerate(objects);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], nullptr);
    EXPECT_EQ(seen[1], object);
    EXPECT_EQ(seen[2], nullptr);

    MultiDimensionalArray<bool> flags(2);
    flags[1] = true;
    EXPECT_EQ(enumerate(flags), (std::vector<bool>{false, true}));
    EXPECT_EQ(enumerate(MultiDimensionalArray<float>(2)), (std::vector<float>{0, 0}));
}

TEST(MultiDimensionalArray, IndexOutsideTheArrayFails) {
    MultiDimensionalArray<int> a(3);
    // Indexing through a const reference goes through the const operator, so both ways of access
    // get their bounds checked.
    const auto& constant = a;
    for (int bad : {-1, 3, 100}) {
        EXPECT_THROW(a[bad], std::out_of_range) << bad;
        EXPECT_THROW(constant[bad], std::out_of_range) << bad;
    }
    EXPECT_THROW(MultiDimensionalArray<int>(0)[0], std::out_of_range);
    // A negative length fails with the same exception type as a bad index.
    EXPECT_THROW(MultiDimensionalArray<int>(-1), std::out_of_range);
    a[2] = 5;
    EXPECT_EQ(constant[2], 5);
}

// The enumeration reads the length at every step: replacing the wrapped array midway makes it go
// on over the new one.
TEST(MultiDimensionalArray, EnumerationFollowsTheCurrentArray) {
    MultiDimensionalArray<int> a(2);
    a.elements = {1, 2};
    std::vector<int> seen;
    for (int e : a) {
        seen.push_back(e);
        // After index 0 gave 1, the loop goes on at index 1 of the new array, giving 20, 30 and
        // 40; the 10 is never visited. An iterator holding a pointer into the old storage would
        // not survive this.
        if (seen.size() == 1) a.elements = {10, 20, 30, 40};
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 20, 30, 40}));

    seen.clear();
    a.elements = {1, 2, 3};
    for (int e : a) {
        seen.push_back(e);
        // Shrinking to one element ends the loop, because the next index, 1, is no longer below
        // the length.
        a.elements.resize(1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1}));

    // Each enumeration starts again from 0.
    a.elements = {7, 8};
    EXPECT_EQ(enumerate(a), (std::vector<int>{7, 8}));
    EXPECT_EQ(enumerate(a), (std::vector<int>{7, 8}));
}

// Holds one array directly and a list of arrays, so that nested error paths such as flags[1][0]
// can be tested too.
class ArrayHolder : public platform::Component {
    PLATFORM_COMPONENT(ArrayHolder)
public:
    MultiDimensionalArray<int> numbers{1};
    std::vector<MultiDimensionalArray<bool>> flags;
    template <class F>
    static void describeFields(F& f) {
        f.field("numbers", &ArrayHolder::numbers);
        f.field("flags", &ArrayHolder::flags);
    }
};

// The text is spliced in right after the type's comma, so it must hold at least one complete
// member and no leading or trailing comma.
std::string holderScene(const std::string& fields) {
    return R"({"objects": [{"id": "holder", "components": [{"type": "ArrayHolder", )" + fields + "}]}]}";
}

TEST(MultiDimensionalArray, IsAuthoredAsAListOrAsItsElements) {
    platform::testing::Harness h;
    platform::TypeRegistry::instance().add<ArrayHolder>();
    // Mixes both authored forms in one list: a bare JSON list and an object with an "elements"
    // key, which may be empty.
    h.loadSceneText("Arrays", holderScene(R"("numbers": [4, 5, 6], "flags": [[true, false], {"elements": []}, {"elements": [true]}])"));
    auto* holder = platform::findObjectByName("holder")->getComponent<ArrayHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(enumerate(holder->numbers), (std::vector<int>{4, 5, 6}));
    ASSERT_EQ(holder->flags.size(), 3u);
    EXPECT_EQ(enumerate(holder->flags[0]), (std::vector<bool>{true, false}));
    EXPECT_EQ(holder->flags[1].Length(), 0);
    EXPECT_EQ(enumerate(holder->flags[2]), (std::vector<bool>{true}));
}

TEST(MultiDimensionalArray, AuthoringErrorsNameTheElement) {
    platform::testing::Harness h;
    platform::TypeRegistry::instance().add<ArrayHolder>();
    // In turn: a value that is no list, an element of the wrong type, an unknown key, a missing
    // "elements", and a number where a bool belongs, found by its outer and inner index.
    const std::pair<const char*, const char*> cases[] = {
        {R"("numbers": 5)", "expected a list of elements"},
        {R"("numbers": [1, "two"])", "numbers[1]"},
        {R"("numbers": {"elements": [1], "length": 1})", "numbers.length"},
        {R"("numbers": {})", "elements"},
        {R"("flags": [[true], [1]])", "flags[1][0]"},
    };
    for (auto [fields, expected] : cases) {
        try {
            h.loadSceneText("Bad", holderScene(fields));
            ADD_FAILURE() << "no error for " << fields;
        } catch (const platform::SceneError& e) {
            EXPECT_EQ(e.object(), "holder");
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
