#pragma once
// Names a drawn area after the page and the place on it that it occupies.

#include <string>

class DrawnArea;

class AbstractMetadataGenerator {
public:
    virtual ~AbstractMetadataGenerator() = default;
    virtual std::string Generate(const DrawnArea& area, int leftPageNumber, int indexOnPage) = 0;
    virtual void Reset() = 0;
};

// "{page}_{index + 1}", the page being the right one for an area right of the fold: the second
// area on the right page of 4-5 is 5_2, the name of that page's second detail image.
class VirtualBookMetadataGenerator : public AbstractMetadataGenerator {
public:
    std::string Generate(const DrawnArea& area, int leftPageNumber, int indexOnPage) override;
    void Reset() override {}
};
