#pragma once
// The JSON document model of the save files: shared, ordered nodes.
//
// Nodes have reference semantics (a NodePtr held in two objects is one node), because a save file
// makes its defaults object its content and hands out the default nodes themselves. Objects keep
// their members in the order they were added; replacing a member keeps its place.
//
// Typed writes store strings: setInt(5) makes the node the string "5", setFloat(0.126f) the string
// "0.126", setBool(true) the string "true". Typed reads parse the node's text, so a number or truth
// value written by another program reads the same; a text that does not parse reads 0, 0.0 or false.
//
// Reading a member that is missing gives a placeholder (Member without a node): read as text it is
// empty and adds nothing; read as an integer, float or truth value it adds the member with 0, 0.0 or
// false; written, it adds the member.
//
// toString() is the save files' text form: {"A":"1", "B":"true"} — no space after a colon, a comma
// and a space between members.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::json {

enum class Kind { Null, String, Number, Bool, Array, Object };

class Node;
class Member;
using NodePtr = std::shared_ptr<Node>;

class Node : public std::enable_shared_from_this<Node> {
    struct Key {};

public:
    Node(Key, Kind kind, std::string text);

    static NodePtr makeObject();
    static NodePtr makeArray();
    static NodePtr makeNull();
    static NodePtr makeString(std::string text);
    // `literal` is the number's JSON text, kept as written.
    static NodePtr makeNumber(std::string literal);
    static NodePtr makeBool(bool value);
    // String nodes holding the text form of a value, as the typed writes store it.
    static NodePtr makeInt(std::int64_t value);
    static NodePtr makeFloat(float value);
    static NodePtr makeDouble(double value);
    static NodePtr makeBoolText(bool value);

    Kind kind() const { return kind_; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isString() const { return kind_ == Kind::String; }

    // The node's text: a string's characters, a number's literal, "true"/"false"; empty for null,
    // arrays and objects.
    const std::string& value() const { return text_; }
    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;

    // Make this node a string holding the text (form) of the value. Members and items are dropped.
    void setValue(std::string text);
    void setInt(int value);
    void setInt64(std::int64_t value);
    void setFloat(float value);
    void setDouble(double value);
    void setBool(bool value);

    // Number of members (objects) or items (arrays); 0 otherwise.
    std::size_t size() const;

    // Objects. Lookups on other kinds find nothing.
    bool has(std::string_view key) const;
    NodePtr get(std::string_view key) const;
    // Replaces the member's node in place, or appends the member. Only for objects (std::logic_error).
    void set(std::string_view key, NodePtr node);
    bool remove(std::string_view key);
    std::vector<std::string> keys() const;
    const std::vector<std::pair<std::string, NodePtr>>& members() const { return members_; }
    // The member, or a placeholder bound to this object and the key. The node must be owned by a
    // NodePtr (every factory above returns one).
    Member operator[](std::string_view key);

    // Arrays.
    const std::vector<NodePtr>& items() const { return items_; }
    // The item at `index`; std::out_of_range when there is none.
    NodePtr at(std::size_t index) const;
    // Only for arrays (std::logic_error).
    void append(NodePtr node);

    // The save files' text form (see above).
    std::string toString() const;
    NodePtr clone() const;

private:
    Kind kind_;
    std::string text_;
    std::vector<std::pair<std::string, NodePtr>> members_;
    std::vector<NodePtr> items_;
};

// A member of an object as read by key: the member's node, or a placeholder when it is missing.
class Member {
public:
    // `node` null makes a placeholder. `owner` is the object a placeholder adds itself to; null
    // makes a placeholder that adds nothing (a member of a missing member).
    Member(NodePtr owner, std::string key, NodePtr node);

    const std::string& key() const { return key_; }
    bool exists() const { return node_ != nullptr; }
    // The member's node; null for a placeholder.
    const NodePtr& node() const { return node_; }

    std::string value() const;  // placeholder: empty, adds nothing
    int asInt();                // placeholder: adds "0", returns 0
    std::int64_t asInt64();     // placeholder: adds "0"
    float asFloat();            // placeholder: adds "0", returns 0.0
    double asDouble();          // placeholder: adds "0"
    bool asBool();              // placeholder: adds "false", returns false

    // Set the member's node in place, or add the member (placeholder).
    void setValue(std::string text);
    void setInt(int value);
    void setInt64(std::int64_t value);
    void setFloat(float value);
    void setDouble(double value);
    void setBool(bool value);
    // Replace (or add) the member's node.
    Member& operator=(NodePtr node);

    // A member of this member: a placeholder that adds nothing when this one is missing or not an
    // object.
    Member operator[](std::string_view key) const;

    // The node's text form; empty for a placeholder.
    std::string toString() const;

private:
    void add(NodePtr node);

    NodePtr owner_;
    std::string key_;
    NodePtr node_;
};

// `text` as a JSON string literal, quotes included: \" \\ \n \r \t \b \f, other control characters
// as \u00XX, everything else (UTF-8) verbatim.
std::string quote(std::string_view text);

}  // namespace platform::json
