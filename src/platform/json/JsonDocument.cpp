#include "platform/json/JsonDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/json/ContentLimits.h"

namespace platform::json {
namespace {

struct TooDeep {};
constexpr std::size_t kDeepSteps = 8;

// Where the parser is, kept from nlohmann's callback events, so an error can say where it
// stopped. A container counts as an item of its parent array once it ends.
struct Place {
    struct Frame {
        bool array = false;
        std::string key;
        std::ptrdiff_t index = 0;
        std::string id;
    };
    std::vector<Frame> frames;

    template <class J>
    bool on(int depth, nlohmann::detail::parse_event_t event, J& parsed) {
        using E = nlohmann::detail::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                if (depth >= static_cast<int>(kMaxDepth)) throw TooDeep{};
                frames.push_back(Frame{event == E::array_start, {}, 0, {}});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames.empty()) frames.pop_back();
                itemDone();
                break;
            case E::key:
                if (!frames.empty() && parsed.is_string()) frames.back().key = parsed.template get<std::string>();
                break;
            case E::value:
                if (!frames.empty() && !frames.back().array && frames.back().key == "id" && parsed.is_string())
                    frames.back().id = parsed.template get<std::string>();
                itemDone();
                break;
        }
        return true;
    }
    void itemDone() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    }
    std::vector<DocumentError::Step> steps() const {
        std::vector<DocumentError::Step> out;
        for (const auto& f : frames)
            out.push_back(f.array ? DocumentError::Step{{}, f.index, {}} : DocumentError::Step{f.key, -1, f.id});
        return out;
    }
};

// The deepest nesting of arrays and objects in the text, strings skipped: one pass, no
// allocation. Malformed text gives some number; the parser then says what is wrong.
std::size_t nestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '{' || ch == '[') {
            deepest = std::max(deepest, ++depth);
        } else if ((ch == '}' || ch == ']') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

template <class J>
J parseWith(std::string_view text, const std::string& source) {
    // The common case, a valid document within the depth limit, goes through the plain parser,
    // several times faster than the one that keeps the place for error messages; any fault is
    // then read again by the place-keeping parser, which says where it is.
    if (nestingDepth(text) <= kMaxDepth) {
        try {
            return J::parse(text, nullptr, true, false);
        } catch (const nlohmann::json::exception&) {
        }
    }
    Place place;
    typename J::parser_callback_t callback = [&place](int depth, nlohmann::detail::parse_event_t event, J& parsed) {
        return place.on(depth, event, parsed);
    };
    try {
        return J::parse(text, callback, true, false);
    } catch (const TooDeep&) {
        // The first steps say where the deep part starts; all 512 would bury the message.
        auto where = place.steps();
        if (where.size() > kDeepSteps) where.resize(kDeepSteps);
        throw DocumentError(source, std::move(where), "nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const nlohmann::json::exception& e) {
        throw DocumentError(source, place.steps(), std::string("not valid JSON: ") + e.what());
    }
}

std::string compose(const std::string& source, const std::string& pointer, const std::string& reason) {
    return source + (pointer.empty() ? "" : " at " + pointer) + ": " + reason;
}

std::string pointerOf(const std::vector<DocumentError::Step>& where) {
    std::string out;
    for (const auto& step : where) {
        if (step.index >= 0) {
            out += "/" + std::to_string(step.index);
            continue;
        }
        if (step.key.empty()) break;  // an object before its first member
        out += "/";
        for (char ch : step.key) {
            if (ch == '~') out += "~0";
            else if (ch == '/') out += "~1";
            else out.push_back(ch);
        }
    }
    return out;
}

}  // namespace

DocumentError::DocumentError(std::string source, std::vector<Step> where, std::string reason)
    : std::runtime_error(compose(source, pointerOf(where), reason)),
      source_(std::move(source)),
      where_(std::move(where)),
      reason_(std::move(reason)) {}

std::string DocumentError::pointer() const { return pointerOf(where_); }

nlohmann::ordered_json parseDocument(std::string_view text, const std::string& source) {
    return parseWith<nlohmann::ordered_json>(text, source);
}

nlohmann::json parseUnorderedDocument(std::string_view text, const std::string& source) {
    return parseWith<nlohmann::json>(text, source);
}

std::optional<std::string> readDocumentFile(const std::filesystem::path& path, const std::string& source) {
    auto fail = [&](int error) -> DocumentError {
        return DocumentError(source, {}, "cannot be read: " + std::generic_category().message(error));
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw fail(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw fail(errno);
    if (S_ISDIR(info.st_mode)) throw fail(EISDIR);
    if (!S_ISREG(info.st_mode)) throw DocumentError(source, {}, "cannot be read: not a regular file");
    if (info.st_size > limits::kMaxContentFileBytes)
        throw DocumentError(source, {},
                            "is " + std::to_string(info.st_size) + " bytes, more than the cap of " +
                                std::to_string(limits::kMaxContentFileBytes) + " bytes of a content file");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fail(errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same cap.
        if (bytes.size() > static_cast<std::size_t>(limits::kMaxContentFileBytes))
            throw DocumentError(source, {},
                                "grew past the cap of " + std::to_string(limits::kMaxContentFileBytes) +
                                    " bytes of a content file while it was read");
    }
    return bytes;
}

}  // namespace platform::json
