#include "platform/render/Shader.h"

#include <mutex>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace platform {

namespace {

std::map<std::string, std::shared_ptr<const Shader>> builtIn() {
    std::map<std::string, std::shared_ptr<const Shader>> shaders;
    shaders["Sprites/Default"] = std::make_shared<Shader>("Sprites/Default", Shader::Effect::None);
    shaders["Sprites/VETRAGrayScale"] = std::make_shared<Shader>(
        "Sprites/VETRAGrayScale", Shader::Effect::Grayscale, std::map<std::string, float>{{"_EffectAmount", 0.0f}});
    return shaders;
}

std::map<std::string, std::shared_ptr<const Shader>>& shaders() {
    static auto s = builtIn();
    return s;
}

const bool resetRegistered = (registerStaticReset([] { shaders() = builtIn(); }), true);

}  // namespace

std::shared_ptr<const Shader> Shader::find(const std::string& name) {
    (void)resetRegistered;
    auto it = shaders().find(name);
    return it == shaders().end() ? nullptr : it->second;
}

void Shader::add(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::invalid_argument("no shader to add");
    shaders()[shader->name()] = std::move(shader);
}

void Shader::remove(const std::string& name) { shaders().erase(name); }

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) throw std::invalid_argument("A material needs a shader.");
}

float Material::getFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = shader_->defaults().find(name); it != shader_->defaults().end()) return it->second;
    return 0;
}

bool Material::hasProperty(const std::string& name) const {
    return floats_.count(name) || shader_->defaults().count(name);
}

Binder<ShaderName> FieldCodec<ShaderName>::parse(const Json& j, ParseContext& c) {
    if (j.is_null()) return [](ShaderName& out, BuildContext&) { out.shader.reset(); };
    if (!j.is_string()) c.fail("expected a shader name, found " + jsonTypeName(j));
    auto shader = Shader::find(j.get<std::string>());
    if (!shader) c.fail("no shader \"" + j.get<std::string>() + "\"");
    return [shader](ShaderName& out, BuildContext&) { out.shader = shader; };
}

}  // namespace platform
