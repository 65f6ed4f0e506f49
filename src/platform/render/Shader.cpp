/*
 * Looks shaders up by name in a map held by the current engine context, and resolves material
 * properties and scene values against them. Find, add and remove each hold the map's mutex
 * throughout their access. Shaders are handed out as shared pointers, so a material or parsed
 * field keeps its shader after the map drops or replaces it.
 */
#include "platform/render/Shader.h"

#include <mutex>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/EngineContext.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {

std::map<std::string, std::shared_ptr<const Shader>> builtIn() {
    std::map<std::string, std::shared_ptr<const Shader>> shaders;
    shaders["Sprites/Default"] = std::make_shared<Shader>("Sprites/Default", Shader::Effect::None);
    shaders["Sprites/VETRAGrayScale"] = std::make_shared<Shader>(
        "Sprites/VETRAGrayScale", Shader::Effect::Grayscale, std::map<std::string, float>{{"_EffectAmount", 0.0f}});
    return shaders;
}

// The shaders by name, for the engine's life, starting with the built-in ones. Scene readers on
// worker threads look them up while the frame thread may add one, hence the mutex.
struct ShaderState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Shader>> shaders = builtIn();
};

ShaderState& state() { return currentContext().get<ShaderState>(); }

}  // namespace

void detail::makeShaderState(EngineContext& context) { context.emplace<ShaderState>(); }
const detail::ModuleStateMaker shaderState(detail::StateRank::Shader, detail::makeShaderState);

std::shared_ptr<const Shader> Shader::find(const std::string& name) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.shaders.find(name);
    return it == s.shaders.end() ? nullptr : it->second;
}

void Shader::add(std::shared_ptr<const Shader> shader) {
    if (!shader) throw std::invalid_argument("no shader to add");
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The move is only a cast until the assignment runs, so name() still reads a live shader for
    // the key.
    s.shaders[shader->name()] = std::move(shader);
}

void Shader::remove(const std::string& name) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.shaders.erase(name);
}

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) throw std::invalid_argument("A material needs a shader.");
}

float Material::getFloat(const std::string& name) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = shader_->defaults().find(name); it != shader_->defaults().end()) return it->second;
    return 0;
}

// Tells a property whose value is 0 from an unknown one, which getFloat cannot.
bool Material::hasProperty(const std::string& name) const {
    return floats_.count(name) || shader_->defaults().count(name);
}

Binder<ShaderName> FieldCodec<ShaderName>::parse(const Json& j, ParseContext& c) {
    if (j.is_null()) return [](ShaderName& out, BuildContext&) { out.shader.reset(); };
    if (!j.is_string()) c.fail("expected a shader name, found " + jsonTypeName(j));
    // Looked up while parsing, so an unknown name is reported here; the binder captures the
    // pointer and does not search again.
    auto shader = Shader::find(j.get<std::string>());
    if (!shader) c.fail("no shader \"" + j.get<std::string>() + "\"");
    return [shader](ShaderName& out, BuildContext&) { out.shader = shader; };
}

}  // namespace platform
