#pragma once
// Sorting layers in draw order, from product.json's "sortingLayers" (first drawn first).
// "Default" always exists; when the product does not list it, it comes first.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflection/Fields.h"

namespace platform {

// Frame thread only, except fromProduct (any thread: it reads only the product).
class SortingLayers {
public:
    // The running product's layers, or {"Default"} without a product.
    static std::vector<std::string> names();
    // The same list, kept until the product or the set list changes (no copy).
    static const std::vector<std::string>& current();
    // Grows whenever current() may give another list: a caller that keeps a layer's rank keeps
    // it while this stays the same. Never 0.
    static std::uint64_t generation();
    // The draw rank of a layer; -1 for a name that is not a layer.
    static int index(const std::string& name);
    // Whether the name is one of the layers.
    static bool exists(const std::string& name) { return index(name) >= 0; }
    // The layers of a product's settings (used while a scene file is read).
    static std::vector<std::string> fromProduct(const Product* product);
    // Replaces the list for this engine (tests, tools).
    static void set(std::vector<std::string> names);
};

// A renderer's sorting layer name: a string that counts its changes, so that whoever keeps
// something worked out from the name (a draw rank, a pointer rank) compares a number each frame
// instead of the name.
class SortingLayerField {
public:
    SortingLayerField() = default;
    explicit SortingLayerField(std::string name) : name_(std::move(name)) {}
    explicit SortingLayerField(const char* name) : name_(name) {}
    SortingLayerField(const SortingLayerField& other) : name_(other.name_) {}
    SortingLayerField& operator=(const SortingLayerField& other) { return *this = other.name_; }
    SortingLayerField& operator=(std::string name) {
        if (name == name_) return *this;  // the same name: whatever was worked out still holds
        name_ = std::move(name);
        ++changes_;
        return *this;
    }
    SortingLayerField& operator=(const char* name) { return *this = std::string(name); }

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    // Grows with every assignment of another name (starts at 0).
    std::uint32_t changes() const { return changes_; }

    friend bool operator==(const SortingLayerField& a, std::string_view b) { return a.name_ == b; }
    friend bool operator==(const SortingLayerField& a, const SortingLayerField& b) { return a.name_ == b.name_; }
    friend std::ostream& operator<<(std::ostream& out, const SortingLayerField& f) { return out << f.name_; }

private:
    std::string name_ = "Default";
    std::uint32_t changes_ = 0;
};

// A sorting layer named in a scene file; unknown names are errors.
struct SortingLayerName {
    std::string name = "Default";
};

template <>
struct FieldCodec<SortingLayerName> {
    static Binder<SortingLayerName> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
