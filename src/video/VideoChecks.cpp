/*
 * Checks a product's video content against its files and scenes: movies that must be on disk,
 * scenes that must exist, and controls that need a distance and a speed to slide. Movie names
 * taken from the content are tested as plain before a file is looked for, and a chapter movie is
 * looked for only when the streaming base is a folder. The checks share small JSON and file
 * helpers but no state, so they may run in any order.
 */
#include "video/VideoChecks.h"

#include <cmath>

#include "video/CustomIntroLoader.h"
#include "video/MovieSource.h"
#include "video/VideoControlElement.h"
#include "video/VideoControlsManager.h"
#include "video/VideoScreen.h"

using platform::CheckedComponent;
using platform::ContentChecker;
using platform::ContentReport;
using platform::Json;
namespace fs = std::filesystem;

namespace {

// A value of another type counts as absent and gives the fallback, so callers need no type test of
// their own.
std::string text(const Json& j, const char* key, const std::string& otherwise = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : otherwise;
}

bool isMovieFile(const fs::path& p) {
    // The error_code form does not throw: a path that cannot be examined counts as no movie.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Content may give the type by name or by number.
bool isMovieEntry(const Json& type) { return type == "MOVIE" || type == 1; }

bool samePosition(const Json& a, const Json& b) {
    // Anything but two arrays of at least two items is never the same, so a malformed position
    // adds no finding here.
    if (!a.is_array() || !b.is_array() || a.size() < 2 || b.size() < 2) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        // A missing or non-numeric coordinate counts as 0: [1, 2] and [1, 2, 0] are the same
        // position.
        double x = i < a.size() && a[i].is_number() ? a[i].get<double>() : 0;
        double y = i < b.size() && b[i].is_number() ? b[i].get<double>() : 0;
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The chapters' movies: plain names, found where the product streams them from.
void checkChapterMovies(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const std::string base = text(*c.json, "STREAMING_URL_BASE", "UNDEFINED");
    const StreamingBaseKind kind = streamingBaseKind(base);
    auto chapters = c.json->find("chapters");
    bool movies = false;
    if (chapters != c.json->end() && chapters->is_array()) {
        for (std::size_t i = 0; i < chapters->size(); ++i) {
            auto elements = (*chapters)[i].find("elements");
            if (elements == (*chapters)[i].end() || !elements->is_array()) continue;
            for (std::size_t k = 0; k < elements->size(); ++k) {
                const Json& e = (*elements)[k];
                auto type = e.find("type");
                if (type == e.end() || !isMovieEntry(*type)) continue;
                // Set before the name is judged, so the checks after the loops also run when the
                // only movies have unusable names.
                movies = true;
                const std::string field =
                    c.field + ".chapters[" + std::to_string(i) + "].elements[" + std::to_string(k) + "].target";
                // Targets are written without the extension: "ch1" is looked for as "ch1.mp4".
                const std::string name = text(e, "target") + ".mp4";
                if (!isPlainMovieName(name)) {
                    report.error(c.file, c.object, field,
                                 "the movie \"" + name + "\" is not a plain file name (no /, \\, : or control "
                                 "characters)");
                    continue;
                }
                fs::path file = checker.product().dir() / base / name;
                // Only a folder can be looked into from here. A web base is not queried, and an
                // unusable one gets a single warning after the loops instead of one per movie.
                if (kind == StreamingBaseKind::Folder && !isMovieFile(file))
                    report.error(c.file, c.object, field,
                                 "the movie " + name + " is not in the streaming folder (looked for " +
                                     (fs::path(base) / name).string() + "): it would be skipped");
            }
        }
    }
    if (movies && kind == StreamingBaseKind::Unusable)
        report.warning(c.file, c.object, c.field + ".STREAMING_URL_BASE",
                       "\"" + base + "\" is neither an http(s) address nor a folder of the product: the "
                       "chapters' movies play only when stored offline, and are skipped otherwise");
    if (movies && !checker.hasScene("VideoPlayer"))
        report.error(c.file, c.object, c.field + ".chapters",
                     "the chapters have movies but the product has no scene \"VideoPlayer\" (looked for "
                     "scenes/VideoPlayer.json)");
}

// A screen's own movie is shipped with the product when its type says so.
void VideoScreen::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    const std::string movie = text(*c.json, "movie");
    if (movie.empty()) return;
    // A name with separators could lead out of the movie folder once joined to it, hence the
    // return before the file is looked for.
    if (!isPlainMovieName(movie)) {
        report.error(c.file, c.object, c.field + ".movie", "\"" + movie + "\" is not a plain file name");
        return;
    }
    auto type = c.json->find("movieType");
    // Without a movieType the movie counts as the product's own. For other types a missing file is
    // not reported.
    const bool own = type == c.json->end() || *type == "STREAMING_ASSETS" || *type == 1;
    fs::path file = movieAssetsFolder(checker.product().dir()) / movie;
    if (own && !isMovieFile(file))
        report.error(c.file, c.object, c.field + ".movie",
                     "the product has no movie " + movie + " (looked for streaming/" + movie + ")");
}

// The logo movie is one of the product's own (for a product with a video screen).
void checkLogoMovie(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    // The scene test comes first, so a product without a video screen needs no logo and no file is
    // looked for.
    if (checker.hasScene("VideoPlayer") && !isMovieFile(movieAssetsFolder(checker.product().dir()) / "logo.mp4"))
        report.warning(c.file, c.object, c.field,
                       "the product has no logo movie (looked for streaming/logo.mp4): openLogo would skip it");
}

void CustomIntroLoader::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker& checker) {
    if (!checker.hasScene("Intro1"))
        report.error(c.file, c.object, c.field,
                     "the intro loader opens \"Intro1\", which the product lacks (looked for scenes/Intro1.json)");
}

void VideoControlElement::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    auto v = c.json->find("visiblePosition"), h = c.json->find("hiddenPosition");
    // An omitted position counts as the origin. With both omitted the two are equal and reported,
    // while a visiblePosition of [0, 5] alone differs at y and passes.
    const Json none = Json::array({0, 0, 0});
    if (samePosition(v != c.json->end() ? *v : none, h != c.json->end() ? *h : none))
        report.error(c.file, c.object, c.field + ".hiddenPosition",
                     "the same as visiblePosition: the control cannot slide (Distance and/or time cannot be 0)");
}

void VideoControlsManager::checkContent(const CheckedComponent& c, ContentReport& report, const ContentChecker&) {
    auto speed = c.json->find("moveSpeed");
    // An omitted moveSpeed passes, as the content then sets no value to judge; only a number equal
    // to 0 is reported.
    if (speed != c.json->end() && speed->is_number() && speed->get<double>() == 0)
        report.error(c.file, c.object, c.field + ".moveSpeed",
                     "0: the controls cannot slide (Distance and/or time cannot be 0)");
}
