/*
 * Builds a Material from the JSON text of a ".mat" file and registers that reader with Resources.
 * FromJson starts from the Material's defaults and overwrites them member by member, so a missing
 * texture or unknown shader name costs that member and not the whole material. The depth-only flag
 * is read before transparency and the queue, because both depend on it.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/JsonText.h"
#include "engine/render/Texture.h"
#include "engine/scene/Startup.h"

#include <nlohmann/json.hpp>

#include <string>

namespace globe {

std::shared_ptr<Material> Material::FromJson(std::string_view json, std::string_view nameHint) {
    auto j = ParseJsonText(json);
    if (!j.is_object()) {
        Log::Warning("the material {} is not a JSON object", nameHint);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    std::string shader = JsonMember(j, "shader", std::string("Unlit"), nameHint);
    if (shader == "Diffuse")
        m->shader = ShaderKind::Diffuse;
    else if (shader != "Unlit")
        Log::Warning("the material {} names an unknown shader {}; drawing it unlit", nameHint, shader);
    if (j.contains("color") && j["color"].is_string()) {
        if (!Color::TryParseHtml(j["color"].get<std::string>(), m->color))
            Log::Warning("the material {} has a bad colour", nameHint);
    }
    if (j.contains("mainTexture") && j["mainTexture"].is_string()) {
        std::string path = j["mainTexture"].get<std::string>();
        m->mainTexture = Resources::Load<Texture>(path);
        if (!m->mainTexture) Log::Warning("the material {} names a missing texture {}", nameHint, path);
    }
    // Takes exactly two numbers; with a different shape the default scale or offset stays, without
    // a log line.
    auto vec2 = [&](const char* key, Vector2& out) {
        if (j.contains(key) && j[key].is_array() && j[key].size() == 2 && j[key][0].is_number() &&
            j[key][1].is_number())
            out = {j[key][0].get<float>(), j[key][1].get<float>()};
    };
    vec2("mainTextureScale", m->mainTextureScale);
    vec2("mainTextureOffset", m->mainTextureOffset);
    if (j.contains("depthOnly")) {
        if (j["depthOnly"].is_boolean())
            m->depthOnly = j["depthOnly"].get<bool>();
        else
            Log::Warning("the material {} has a depthOnly that is not true or false; drawing its colour", nameHint);
    }
    // With depthOnly and transparent both true, transparent ends up false and the default queue is
    // 1900, not 3000. A renderQueue in the file replaces the default but leaves the transparent
    // flag alone.
    m->transparent = !m->depthOnly && JsonMember(j, "transparent", false, nameHint);
    m->renderQueue = JsonMember(j, "renderQueue", m->depthOnly ? 1900 : m->transparent ? 3000 : 2000, nameHint);
    m->SetPath(std::string(nameHint));
    return m;
}

void RegisterMaterialKind() {
    Resources::RegisterKind(
        {Material::Kind,
         {".mat"},
         [](std::vector<std::uint8_t> bytes, const std::filesystem::path&,
            std::string_view path) -> std::shared_ptr<Resource> {
             // The temporary string lives until FromJson returns, which is long enough for the
             // view it is passed as.
             return Material::FromJson(std::string(bytes.begin(), bytes.end()), path);
         }});
}

}  // namespace globe

GLOBE_ON_ENGINE_START(MaterialKind) {
    globe::RegisterMaterialKind();
}
