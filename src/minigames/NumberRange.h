#pragma once
// A named integer range with four inclusion tests. The ends may be given in either order, but not
// equal.

#include <string>
#include <vector>

namespace VetraUtils::GameUtil {

class NumberRange {
public:
    enum class ComparisonMethod { EQ_MIN_ONLY = 0, EQ_MAX_ONLY = 1, EQ_NONE = 2, EQ = 3 };

    NumberRange();
    NumberRange(int min, int max);
    NumberRange(int min, int max, std::string name);

    int min() const { return nrMin; }
    int max() const { return nrMax; }
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    bool verify(int nr, ComparisonMethod m) const;
    // The integers from the smaller end to the larger, inclusive, ascending.
    std::vector<int> getArray() const;
    // "[min-max]"
    std::string ToString() const;

private:
    int nrMin;
    int nrMax;
    std::string _name;
};

}  // namespace VetraUtils::GameUtil
