// Where a movie request's movie lies.
#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchFolder.h"
#include "video/MovieSource.h"

namespace fs = std::filesystem;

namespace {

// Table-driven checks of resolveMovie, which turns a request's name and type plus a set of places
// into either a location or a problem text. The first test puts real files in a scratch folder,
// because several answers depend on which files exist. The second feeds names that must be refused
// whatever the movie type, and a few that must pass isPlainMovieName.
TEST(MovieSource, EachTypeFindsItsPlace) {
    platform::testing::ScratchFolder dir;
    const fs::path product = dir.path() / "product", data = dir.path() / "data";
    // The folders have to come first: an ofstream does not create them, and a failed open would
    // leave the movie missing without a word.
    for (auto& d : {product / "streaming", product / "local", data}) fs::create_directories(d);
    std::ofstream(product / "streaming/logo.mp4") << "x";
    std::ofstream(product / "local/lesson.mp4") << "x";
    std::ofstream(data / "kept.mp4") << "x";

    struct Case {
        std::string movie;
        MovieConfig::MovieType type;
        bool offline;
        std::string base;
        std::string expected;  // the location, or a piece of the problem after "!"
    };
    using T = MovieConfig::MovieType;
    // The same name appears with different switches on purpose: kept.mp4 resolves to the data
    // folder with offline true and to the web address with false. "../product/local/" does lead to
    // a folder holding lesson.mp4, so its refusal comes from the form of the base, not from a
    // missing file.
    const Case cases[] = {
        {"logo.mp4", T::STREAMING_ASSETS, false, "https://127.0.0.1/s/", (product / "streaming/logo.mp4").string()},
        {"gone.mp4", T::STREAMING_ASSETS, true, "https://127.0.0.1/s/", "!the product has no movie"},
        {"kept.mp4", T::NORMAL, true, "https://127.0.0.1/s/", (data / "kept.mp4").string()},
        // Not kept offline (or offline storage off): streamed, the name one escaped path segment.
        {"kept.mp4", T::NORMAL, false, "https://127.0.0.1/s/", "https://127.0.0.1/s/kept.mp4"},
        {"lesson 1.mp4", T::NORMAL, true, "http://127.0.0.1:8080/", "http://127.0.0.1:8080/lesson%201.mp4"},
        {"lesson.mp4", T::NORMAL, false, "local/", (product / "local/lesson.mp4").string()},
        {"other.mp4", T::NORMAL, false, "local/", "!the streaming folder has no"},
        // Nowhere to stream from: skipped.
        {"kept2.mp4", T::NORMAL, true, "UNDEFINED", "!is neither a web address nor a folder"},
        {"lesson.mp4", T::NORMAL, false, "../product/local/", "!is neither a web address nor a folder"},
        {"lesson.mp4", T::NORMAL, false, "/etc/", "!is neither a web address nor a folder"},
        {"lesson.mp4", T::NORMAL, false, "ftp://127.0.0.1/", "!is neither a web address nor a folder"},
        {"lesson.mp4", T::NORMAL, false, "https://", "!is neither a web address nor a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie + " from " + c.base);
        MovieConfig request;
        request.targetMovie = c.movie;
        request.type = c.type;
        MovieLocations where{product, product / "streaming", data, c.offline, c.base};
        MovieSource s = resolveMovie(request, where);
        // front() needs a non-empty string, so every row must state an expectation.
        if (c.expected.front() == '!') {
            EXPECT_FALSE(s) << s.location;
            EXPECT_NE(s.problem.find(c.expected.substr(1)), std::string::npos) << s.problem;
        } else {
            EXPECT_EQ(s.location, c.expected) << s.problem;
        }
    }
}

TEST(MovieSource, OnlyPlainFileNamesAreJoinedToAFolderOrAnAddress) {
    // The hex escape ends at the dot, which is no hex digit, so the last name is the DEL character
    // followed by ".mp4".
    for (const char* bad : {"", ".", "..", "../logo.mp4", "a/b.mp4", "a\\b.mp4", "c:logo.mp4", "x\ny.mp4", "\x7f.mp4"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(isPlainMovieName(bad));
        for (auto type : {MovieConfig::MovieType::NORMAL, MovieConfig::MovieType::STREAMING_ASSETS}) {
            MovieConfig request;
            request.targetMovie = bad;
            request.type = type;
            // These places offer a web address to stream from, so a NORMAL request fails here
            // because of its name alone.
            MovieSource s = resolveMovie(request, {"/p", "/p/streaming", "/d", true, "https://127.0.0.1/"});
            EXPECT_FALSE(s);
            EXPECT_NE(s.problem.find("is not a plain file name"), std::string::npos);
        }
    }
    EXPECT_TRUE(isPlainMovieName("c1lectia1.mp4"));
    // Where char is signed, the UTF-8 bytes of "ț" are negative, so a plain "below 0x20" test for
    // control characters would wrongly refuse this name.
    EXPECT_TRUE(isPlainMovieName("lecția 1.mp4"));
}

}  // namespace
