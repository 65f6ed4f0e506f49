/*
 * Implements an editable JSON tree that keeps scalars as text and parses them only when a number
 * or bool is asked for. Indexing an object by key gives a Member, which remembers the owner, the
 * key and the node found, if there was one; writing through it changes that node or inserts a new
 * one into the owner. Nodes are shared pointers, so an edit is seen by everyone who holds the same
 * node, and clone is the way to get an independent tree. toString walks the tree through write and
 * quote.
 */
#include "platform/json/JsonNode.h"

#include <stdexcept>

#include "platform/json/TextForm.h"

namespace platform::json {

Node::Node(Key, Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}

NodePtr Node::makeObject() { return std::make_shared<Node>(Key{}, Kind::Object, std::string()); }
NodePtr Node::makeArray() { return std::make_shared<Node>(Key{}, Kind::Array, std::string()); }
NodePtr Node::makeNull() { return std::make_shared<Node>(Key{}, Kind::Null, std::string()); }
NodePtr Node::makeString(std::string text) {
    return std::make_shared<Node>(Key{}, Kind::String, std::move(text));
}
// The literal is not checked here and is later written without quotes, so the caller must pass a
// valid JSON number.
NodePtr Node::makeNumber(std::string literal) {
    return std::make_shared<Node>(Key{}, Kind::Number, std::move(literal));
}
NodePtr Node::makeBool(bool value) {
    return std::make_shared<Node>(Key{}, Kind::Bool, value ? "true" : "false");
}
// Makes a String node, as do the three below: makeInt(5) is written as "5" in quotes, while
// makeNumber("5") is written as a bare 5.
NodePtr Node::makeInt(std::int64_t value) { return makeString(std::to_string(value)); }
NodePtr Node::makeFloat(float value) { return makeString(floatText(value)); }
NodePtr Node::makeDouble(double value) { return makeString(doubleText(value)); }
NodePtr Node::makeBoolText(bool value) { return makeString(value ? "true" : "false"); }

// The readers look at the text and not at the kind, so the number 5 and the string "5" read the
// same. Text that does not parse gives 0 or false instead of an error.
int Node::asInt() const { return tryParseInt32(text_).value_or(0); }
std::int64_t Node::asInt64() const { return tryParseInt64(text_).value_or(0); }
float Node::asFloat() const { return tryParseFloat(text_).value_or(0.0f); }
double Node::asDouble() const { return tryParseDouble(text_).value_or(0.0); }
bool Node::asBool() const { return tryParseBool(text_).value_or(false); }

// Turns a node of any kind into a String and drops its children. The typed setters below come
// through here, so setInt(7) on a Number node makes it write "7" with quotes.
void Node::setValue(std::string text) {
    kind_ = Kind::String;
    text_ = std::move(text);
    members_.clear();
    items_.clear();
}
void Node::setInt(int value) { setValue(std::to_string(value)); }
void Node::setInt64(std::int64_t value) { setValue(std::to_string(value)); }
void Node::setFloat(float value) { setValue(floatText(value)); }
void Node::setDouble(double value) { setValue(doubleText(value)); }
void Node::setBool(bool value) { setValue(value ? "true" : "false"); }

std::size_t Node::size() const {
    if (kind_ == Kind::Object) return members_.size();
    if (kind_ == Kind::Array) return items_.size();
    return 0;
}

bool Node::has(std::string_view key) const { return get(key) != nullptr; }

// Null means that the key is absent or that this is not an object; a member that is JSON null
// comes back as a Null node, because set never stores a null pointer.
NodePtr Node::get(std::string_view key) const {
    for (const auto& [name, node] : members_)
        if (name == key) return node;
    return nullptr;
}

void Node::set(std::string_view key, NodePtr node) {
    if (kind_ != Kind::Object) throw std::logic_error("JSON member set on a node that is not an object");
    if (!node) node = makeNull();
    // Replacing keeps the member's position and a new key goes to the end, so keys stay unique and
    // the order of the document survives edits.
    for (auto& [name, existing] : members_) {
        if (name == key) {
            existing = std::move(node);
            return;
        }
    }
    members_.emplace_back(std::string(key), std::move(node));
}

bool Node::remove(std::string_view key) {
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if (it->first == key) {
            members_.erase(it);
            return true;
        }
    }
    return false;
}

// Returns copies, so the caller can add or remove members while going through the list.
std::vector<std::string> Node::keys() const {
    std::vector<std::string> out;
    out.reserve(members_.size());
    for (const auto& member : members_) out.push_back(member.first);
    return out;
}

// Does not insert a missing key; that waits until the Member is written or read as a number or
// bool. On a node that is not an object the Member gets no owner, so what is added through it
// stays out of the tree. The node must be held by a shared pointer, as shared_from_this requires.
Member Node::operator[](std::string_view key) {
    NodePtr self = shared_from_this();
    NodePtr node = get(key);
    return Member(isObject() ? std::move(self) : nullptr, std::string(key), std::move(node));
}

NodePtr Node::at(std::size_t index) const {
    if (kind_ != Kind::Array || index >= items_.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    return items_[index];
}

void Node::append(NodePtr node) {
    if (kind_ != Kind::Array) throw std::logic_error("JSON append on a node that is not an array");
    // Stores a Null node for a null pointer, since write and clone dereference items without a
    // check.
    items_.push_back(node ? std::move(node) : makeNull());
}

namespace {

// Recurses once per level of nesting, so a node must never be placed inside itself. Items are
// parted by a comma and a space, with no space after a colon, as in {"a":"1", "b":[true, null]}.
void write(const Node& node, std::string& out) {
    switch (node.kind()) {
        case Kind::Null:
            out += "null";
            break;
        case Kind::String:
            out += quote(node.value());
            break;
        case Kind::Number:
        case Kind::Bool:
            out += node.value();
            break;
        case Kind::Array: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : node.items()) {
                if (!first) out += ", ";
                first = false;
                write(*item, out);
            }
            out.push_back(']');
            break;
        }
        case Kind::Object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, value] : node.members()) {
                if (!first) out += ", ";
                first = false;
                out += quote(key);
                out.push_back(':');
                write(*value, out);
            }
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

std::string Node::toString() const {
    std::string out;
    write(*this, out);
    return out;
}

NodePtr Node::clone() const {
    auto copy = std::make_shared<Node>(Key{}, kind_, text_);
    // Cloning each child makes the copy deep. Keys are already unique here, so appending directly
    // avoids the search that set makes.
    for (const auto& [key, value] : members_) copy->members_.emplace_back(key, value->clone());
    for (const auto& item : items_) copy->items_.push_back(item->clone());
    return copy;
}

Member::Member(NodePtr owner, std::string key, NodePtr node)
    : owner_(std::move(owner)), key_(std::move(key)), node_(std::move(node)) {
    if (owner_ && !owner_->isObject()) owner_.reset();
}

// The owner and this Member end up sharing one node, so later writes through the Member show in
// the tree. The pointer is copied into the owner first because the next line moves it away.
void Member::add(NodePtr node) {
    if (owner_) owner_->set(key_, node);
    node_ = std::move(node);
}

std::string Member::value() const { return node_ ? node_->value() : std::string(); }

// Reading an absent member also creates it: with an owner that is an object, asInt on a missing
// key stores the string "0" there and returns 0. The other typed readers do the same, while value
// and toString add nothing.
int Member::asInt() {
    if (!node_) add(Node::makeInt(0));
    return node_->asInt();
}
std::int64_t Member::asInt64() {
    if (!node_) add(Node::makeInt(0));
    return node_->asInt64();
}
float Member::asFloat() {
    if (!node_) add(Node::makeFloat(0.0f));
    return node_->asFloat();
}
double Member::asDouble() {
    if (!node_) add(Node::makeDouble(0.0));
    return node_->asDouble();
}
bool Member::asBool() {
    if (!node_) add(Node::makeBoolText(false));
    return node_->asBool();
}

void Member::setValue(std::string text) {
    // Changes an existing node in place, so other holders of it see the new text; assigning a
    // NodePtr instead swaps the node and leaves the old one as it was.
    if (node_)
        node_->setValue(std::move(text));
    else
        add(Node::makeString(std::move(text)));
}
void Member::setInt(int value) { setValue(std::to_string(value)); }
void Member::setInt64(std::int64_t value) { setValue(std::to_string(value)); }
void Member::setFloat(float value) { setValue(floatText(value)); }
void Member::setDouble(double value) { setValue(doubleText(value)); }
void Member::setBool(bool value) { setValue(value ? "true" : "false"); }

Member& Member::operator=(NodePtr node) {
    // Replaced before add, so that the Member and the owner hold the same Null node.
    if (!node) node = Node::makeNull();
    add(std::move(node));
    return *this;
}

Member Member::operator[](std::string_view key) const {
    if (node_ && node_->isObject()) return (*node_)[key];
    // A missing step gives a Member without an owner, so a chain of keys reads as empty instead of
    // failing, and assigning at its end does not create the steps before it.
    return Member(nullptr, std::string(key), nullptr);
}

std::string Member::toString() const { return node_ ? node_->toString() : std::string(); }

std::string quote(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and up would be negative
                // and pass for control characters. With it, UTF-8 text goes through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Written raw, a control character would make the file unreadable to a strict
                    // parser, and with it every setting stored beside it.
                    out += "\\u00";
                    // The high digit comes first: 0x1f gives 1, then f, for the ending 001f.
                    out.push_back(hex[(c >> 4) & 0xF]);
                    out.push_back(hex[c & 0xF]);
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace platform::json
