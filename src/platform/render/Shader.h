#pragma once
// Shaders by name and materials. Shaders here are the sprite looks the backends know how to
// draw: the plain sprite ("Sprites/Default") and the grey blend ("Sprites/VETRAGrayScale",
// float property "_EffectAmount": 0 full colour, 1 full grey).

#include <map>
#include <memory>
#include <string>

#include "platform/reflection/Fields.h"

namespace platform {

class Shader {
public:
    enum class Effect { None, Grayscale };

    // The shader of that name, or none.
    // The frame thread, and the scene reader while no shader is being added or removed.
    static std::shared_ptr<const Shader> find(const std::string& name);
    // Registers a shader (replacing one of the same name) or removes one; the built-in ones
    // come back for each new engine.
    // std::invalid_argument for a null shader. Frame thread only.
    static void add(std::shared_ptr<const Shader> shader);
    // Removing an unknown name does nothing. Frame thread only.
    static void remove(const std::string& name);

    // A shader of that name and effect with default property values. Immutable once made:
    // any thread may read it.
    Shader(std::string name, Effect effect, std::map<std::string, float> defaults = {})
        : name_(std::move(name)), effect_(effect), defaults_(std::move(defaults)) {}
    // Its name ("Sprites/Default").
    const std::string& name() const { return name_; }
    // What it does to a sprite.
    Effect effect() const { return effect_; }
    // Its properties and their default values.
    const std::map<std::string, float>& defaults() const { return defaults_; }

private:
    std::string name_;
    Effect effect_;
    std::map<std::string, float> defaults_;
};

class Material {
public:
    // A material of the shader; std::invalid_argument without one. A material is used on the
    // frame thread only.
    explicit Material(std::shared_ptr<const Shader> shader);
    // Its shader.
    const std::shared_ptr<const Shader>& shader() const { return shader_; }
    // Sets the material's value of a property.
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    // The material's value, else the shader's default, else 0.
    float getFloat(const std::string& name) const;
    // Whether the material or its shader has the property.
    bool hasProperty(const std::string& name) const;

private:
    std::shared_ptr<const Shader> shader_;
    std::map<std::string, float> floats_;
};

// A shader named in a scene file ("Sprites/VETRAGrayScale"); unknown names are errors.
struct ShaderName {
    std::shared_ptr<const Shader> shader;
};
template <>
struct FieldCodec<ShaderName> {
    static Binder<ShaderName> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
