#pragma once
// One spread of the magazine (or a single page such as the cover): the page numbers it shows,
// and its images while the reader's cache holds them.
//
//   { "pageNumbers": [4, 5], "captions": ["4_1's caption", "4_2's", "5_1's", "5_2's"] }

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/reflection/Fields.h"

class PageDefinition {
public:
    std::vector<int> pageNumbers;
    // The spread image; none while not loaded.
    std::shared_ptr<const platform::Sprite> page;
    // Two per page number: page 1st, page 2nd, next page 1st, next page 2nd; an entry is none
    // when that detail does not exist. Empty while not loaded.
    std::vector<std::shared_ptr<const platform::Sprite>> detailSprites;
    bool isActiveInCache = false;
    // The details' captions, in the order of detailSprites; "" (or a short list) for none.
    std::vector<std::string> captions;

    // The page numbers joined with "-" (4-5): also the name of the spread's image.
    std::string ToString() const;
    bool contains(int pageNr) const;
    // The caption of detail entry i; "" when it has none.
    std::string caption(std::size_t i) const { return i < captions.size() ? captions[i] : std::string(); }

    template <class F>
    static void describeFields(F& f) {
        f.field("pageNumbers", &PageDefinition::pageNumbers);
        f.field("captions", &PageDefinition::captions);
    }
};

// n < def: some page number of def is below n; n > def: some page number of def is above n.
bool operator<(int n, const PageDefinition& def);
bool operator>(int n, const PageDefinition& def);
