/*
 * Builds a throwaway magazine on disk and starts a reader on it. MagazineProduct writes the
 * product file and the tiny pictures, readerScene produces the scene as JSON text, and Reader
 * joins the two: it creates the product, starts the harness on its folder, loads the scene, runs a
 * frame and finishes the decodes. Pictures are recognised by file name and not by content, so a
 * test can compare a sprite's name with "2-3" or "2_1". The scene text is also cut and extended by
 * tests, which makes its exact spelling part of the contract.
 */
#pragma once
// A small magazine product: spreads of a few pixels, details for some pages, and a reader scene
// whose page field, detail areas and buttons are plain objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "magazine/VirtualRevista.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Image.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

namespace magazine_test {

// Only resources and product.json are written. The first scene "Reader" has no file here, so a
// test either loads its text directly or writes scenes/Reader.json itself.
struct MagazineProduct {
    platform::testing::ScratchFolder folder;
    // Spreads "a-b" for each entry of `spreads`; details "p_1" for every page of `detailPages`,
    // and the details named in `moreDetails` ("3_2").
    MagazineProduct(const std::vector<std::vector<int>>& spreads, const std::vector<int>& detailPages,
                    const std::vector<std::string>& moreDetails = {}) {
        namespace fs = std::filesystem;
        // Comes before the files are written, since opening a file for writing does not create its
        // folder.
        fs::create_directories(folder.path() / "resources/spreads");
        fs::create_directories(folder.path() / "resources/details");
        std::ofstream(folder.path() / "product.json") << R"({"name": "t", "firstScene": "Reader"})";
        for (auto& s : spreads) {
            std::string name;
            // The dash goes before every number but the first: {2, 3} gives "2-3", and a single
            // page {8} gives just "8".
            for (std::size_t i = 0; i < s.size(); ++i) name += (i ? "-" : "") + std::to_string(s[i]);
            platform::Image(8, 4, {200, 100, 50, 255}).savePng(folder.path() / "resources/spreads" / (name + ".png"));
        }
        // Writes the first detail only: pages {2, 3} give 2_1.png and 3_1.png. A second detail
        // such as "2_2" has to be named in `moreDetails`.
        for (int p : detailPages) platform::Image(2, 2, {0, 0, 255, 255}).savePng(folder.path() / "resources/details" / (std::to_string(p) + "_1.png"));
        // The name becomes the file name as it is, so one that was already written for
        // `detailPages` is overwritten.
        for (auto& name : moreDetails) platform::Image(2, 2, {0, 255, 0, 255}).savePng(folder.path() / "resources/details" / (name + ".png"));
    }
};

// {{2, 3}, {4, 5}} gives [{"pageNumbers": [2, 3]}, {"pageNumbers": [4, 5]}], and an empty list
// gives []. Keep the spacing: a test finds an entry by this exact text in order to add captions to
// it.
inline std::string pagesJson(const std::vector<std::vector<int>>& spreads) {
    std::string out = "[";
    for (std::size_t i = 0; i < spreads.size(); ++i) {
        out += i ? ", " : "";
        out += "{\"pageNumbers\": [";
        for (std::size_t k = 0; k < spreads[i].size(); ++k) out += (k ? ", " : "") + std::to_string(spreads[i][k]);
        out += "]}";
    }
    return out + "]";
}

// The reader scene; `extra` adds members to the reader's component.
inline std::string readerScene(const std::vector<std::vector<int>>& spreads, const std::string& extra = "") {
    // `extra` follows the last member directly, so it must begin with a comma. Two places serve as
    // anchors for tests that insert text: the first "[" opens the list of objects, and the last
    // "}]}" closes the reader's component, its component list and its object. The DetailHolder
    // starts inactive, as no detail is open, and the Caption is its child. The areas are one unit
    // wide and two apart, so they do not overlap.
    return R"({"objects": [
      {"id": "spread", "name": "Spread", "components": [{"type": "SpriteRenderer"}]},
      {"id": "field", "name": "PageField", "components": [{"type": "InputField"}]},
      {"id": "a0", "name": "Area0", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "a1", "name": "Area1", "position": [-1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "a2", "name": "Area2", "position": [1, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "a3", "name": "Area3", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "preview", "name": "Preview", "components": [{"type": "SpriteRenderer"}]},
      {"id": "holder", "name": "DetailHolder", "active": false, "components": [{"type": "SpriteRenderer"}]},
      {"id": "caption", "name": "Caption", "parent": "#holder", "components": [{"type": "TextRenderer"}]},
      {"id": "back", "name": "Back", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "next", "name": "Next", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "prev", "name": "Prev", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "nextChapter", "name": "NextChapter", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "prevChapter", "name": "PrevChapter", "components": [{"type": "BoxCollider2D", "size": [1, 1]}]},
      {"id": "reader", "name": "Reader", "components": [{"type": "VirtualRevista",
        "doubleLocationInResources": "spreads/", "detailLocationInResources": "details/",
        "pages": )" + pagesJson(spreads) + R"(, "hasContent": false,
        "doublePageRenderer": "#spread/SpriteRenderer", "pageNumberField": "#field/InputField",
        "pageColliders": ["#a0", "#a1", "#a2", "#a3"], "previewFrame": "#preview", "previewImage": "#preview/SpriteRenderer",
        "detailViewHolder": "#holder", "detailView": "#holder/SpriteRenderer", "detailViewBackButton": "#back",
        "nextBtn": ["#next"], "prevBtn": ["#prev"], "nextChapterBtns": ["#nextChapter"], "prevChapterBtns": ["#prevChapter"])" +
           extra + R"(}]}
    ]})";
}

struct Reader {
    std::vector<std::vector<int>> spreads;
    // Declared before the harness on purpose: members are built in this order and destroyed in
    // reverse, so the folder is filled before the engine is pointed at it and outlives the engine.
    MagazineProduct product;
    platform::testing::Harness h;
    // Not owned: it points to a component of the loaded scene and is of no use once that scene is
    // gone.
    VirtualRevista* reader = nullptr;

    Reader(std::vector<std::vector<int>> s, const std::string& extra = "", std::vector<int> detailPages = {},
           std::vector<std::string> moreDetails = {})
        : spreads(s), product(s, detailPages, moreDetails), h({.product = product.folder.path()}) {
        h.loadSceneText("Reader", readerScene(spreads, extra));
        // One frame lets the components start before the reader is looked up and used.
        h.step();
        reader = platform::findObjectByName("Reader")->getComponent<VirtualRevista>();
        reader->finishDecodes();
    }
    // From here on spreads decode on the reader's worker and are handed over by a later frame,
    // as in a windowed run, instead of being waited for where they are requested.
    void decodeOnTheWorker() { h.engine().scenes().setWaitForAsyncLoads(false); }
    std::string field() const { return reader->pageNumberField->text(); }
    // The name of the picture a sprite renderer shows; "" for none.
    static std::string picture(const platform::SpriteRenderer* r) { return r && r->sprite ? r->sprite->name : ""; }
    // The spread's picture name, such as "2-3", or "" while there is none.
    std::string shown() const {
        auto& s = reader->doublePageRenderer->sprite;
        return s ? s->name : "";
    }
    // Use only names that are in the scene: an unknown one makes the search return null, which is
    // dereferenced here.
    platform::SceneObject& object(const std::string& name) { return *platform::findObjectByName(name); }
    // Which definitions hold a spread image.
    std::vector<int> held() const {
        // Positions in the list of spreads and not page numbers: for 2-3, 4-5 and 6-7, a result of
        // {0, 1} means that the first two have their image.
        std::vector<int> out;
        for (std::size_t i = 0; i < reader->pages.size(); ++i)
            if (reader->pages[i].page) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace magazine_test
