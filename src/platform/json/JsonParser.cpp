#include "platform/json/JsonParser.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace platform::json {
namespace {

using nlohmann::json;

// Builds our nodes from nlohmann's SAX events, so numbers keep their literal text and no
// intermediate document is made. nlohmann's SAX parser is iterative; the depth limit keeps our
// recursive writer and the nodes' destructors off the bottom of the stack.
class Builder final : public nlohmann::json_sax<json> {
public:
    NodePtr root;
    std::string error;

    bool null() override { return put(Node::makeNull()); }
    bool boolean(bool value) override { return put(Node::makeBool(value)); }
    bool number_integer(number_integer_t value) override {
        return put(Node::makeNumber(std::to_string(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return put(Node::makeNumber(std::to_string(value)));
    }
    bool number_float(number_float_t, const string_t& literal) override {
        return put(Node::makeNumber(literal));
    }
    bool string(string_t& value) override { return put(Node::makeString(std::move(value))); }
    bool binary(binary_t&) override {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) override { return open(Node::makeObject()); }
    bool key(string_t& value) override {
        pendingKey_ = std::move(value);
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Node::makeArray()); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        error = ex.what();
        // 406: a number beyond a double's range ("1e400"), read as the largest one instead.
        if (ex.id == 406) overflow = {position, lastToken};
        return false;
    }
    struct Overflow {
        std::size_t end;
        std::string literal;
    };
    std::optional<Overflow> overflow;

private:
    bool put(NodePtr node) {
        if (stack_.empty()) {
            root = std::move(node);
            return true;
        }
        Node& parent = *stack_.back();
        if (parent.isObject()) {
            // First place, last value, as a dictionary assignment does.
            parent.set(*pendingKey_, std::move(node));
            pendingKey_.reset();
        } else {
            parent.append(std::move(node));
        }
        return true;
    }
    bool open(NodePtr node) {
        // Counts the containers already open: kMaxDepth nested ones are accepted, the next is
        // refused.
        if (stack_.size() >= kMaxDepth) {
            error = "nesting deeper than " + std::to_string(kMaxDepth);
            return false;
        }
        Node* raw = node.get();
        // Attach before pushing: put() must still find the enclosing container on top, and it
        // clears pendingKey_ for the new object's own keys.
        put(std::move(node));
        stack_.push_back(raw);
        return true;
    }

    // Open containers, innermost last. They are not owned here: the root or the parent already
    // holds each one.
    std::vector<Node*> stack_;
    std::optional<std::string> pendingKey_;
};

}  // namespace

NodePtr parse(std::string_view text) {
    // A number too large for a double does not make the whole text unreadable (one stray value
    // would cost a child every setting): it reads as the largest double of its sign. Each such
    // number costs a second pass, so a text holding many of them is refused.
    constexpr int kMaxOverflows = 16;
    std::string patched;
    std::string_view current = text;
    for (int pass = 0;; ++pass) {
        Builder builder;
        bool ok = false;
        try {
            ok = json::sax_parse(current, &builder, json::input_format_t::json, true, false);
        } catch (const std::exception& e) {
            throw ParseError(e.what());
        }
        if (ok && builder.root) return builder.root;
        if (builder.overflow && pass < kMaxOverflows) {
            const auto& o = *builder.overflow;
            const std::size_t at = current.rfind(o.literal, o.end);
            if (!o.literal.empty() && at != std::string_view::npos) {
                std::string next(current.substr(0, at));
                next += o.literal.front() == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308";
                next += current.substr(at + o.literal.size());
                patched = std::move(next);
                current = patched;
                continue;
            }
        }
        throw ParseError(builder.error.empty() ? "JSON parse error" : builder.error);
    }
}

NodePtr tryParse(std::string_view text) noexcept {
    try {
        return parse(text);
    } catch (...) {
        // Nothing may leave a noexcept function, so other exceptions end here too. The text "null"
        // gives a node, so a null pointer still means failure.
        return nullptr;
    }
}

bool isValid(std::string_view text) noexcept { return tryParse(text) != nullptr; }

}  // namespace platform::json
