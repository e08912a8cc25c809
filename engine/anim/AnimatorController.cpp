/*
 * Builds an AnimatorController from JSON text and registers that reader for its resource kind.
 * FromJson reads parameters, states and transitions in turn, going through ReadClip, ReadKeys and
 * ReadVector for each state's animation. Pieces are checked for shape only: names that refer to
 * states or parameters are stored as written and looked up during play.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"
#include "engine/core/JsonText.h"
#include "engine/scene/Startup.h"

#include <string>
#include <nlohmann/json.hpp>

namespace globe {

namespace {

using nlohmann::json;

// May leave `out` partly written on failure: [1, "a", 3] sets the first component before returning
// false. Callers must discard the value then.
bool ReadVector(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

std::vector<Keyframe3> ReadKeys(const json& j, std::string_view what, std::string_view nameHint) {
    std::vector<Keyframe3> keys;
    if (!j.is_array()) return keys;
    for (const auto& k : j) {
        // Declared inside the loop so a rejected key can't leave components behind for the next
        // one.
        Keyframe3 key;
        // The order matters: type and size are tested before indexing, and ReadVector comes last
        // because it also fills key.value.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ReadVector(k[1], key.value)) {
            Log::Warning("{}: a {} key is not [time, [x, y, z]]; skipped", nameHint, what);
            continue;
        }
        key.time = k[0].get<float>();
        keys.push_back(key);
    }
    // Evaluate's binary search and Length's use of the last key both rely on this order. Stability
    // lets two keys at one time form a jump: with A and then B at 1 in mid-list, the value
    // approaches A before 1 and is B from 1 on.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe3& a, const Keyframe3& b) { return a.time < b.time; });
    return keys;
}

AnimationClip ReadClip(const json& j, std::string_view nameHint) {
    AnimationClip clip;
    // An empty clip has length 0 and no curves, so its state poses nothing and NormalizedTime
    // reports 1.
    if (!j.is_object()) return clip;
    clip.name = JsonMember(j, "name", std::string{}, nameHint);
    clip.length = JsonMember(j, "length", 0.0f, nameHint);
    clip.loop = JsonMember(j, "loop", false, nameHint);
    if (auto it = j.find("curves"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            TransformCurve curve;
            curve.path = JsonMember(c, "path", std::string{}, nameHint);
            // The contains test must come first, since indexing a const JSON object by an absent
            // key is undefined behaviour.
            if (c.contains("position")) curve.position = ReadKeys(c["position"], "position", nameHint);
            if (c.contains("rotation")) curve.rotation = ReadKeys(c["rotation"], "rotation", nameHint);
            if (c.contains("scale")) curve.scale = ReadKeys(c["scale"], "scale", nameHint);
            clip.curves.push_back(std::move(curve));
        }
    // Events keep their file order here; EventsBetween sorts the ones it returns.
    if (auto it = j.find("events"); it != j.end() && it->is_array())
        for (const auto& e : *it) {
            if (e.is_array() && e.size() == 2 && e[0].is_number() && e[1].is_string())
                clip.events.push_back({e[0].get<float>(), e[1].get<std::string>()});
            else
                Log::Warning("animator {}: an event is not [time, \"Function\"]", nameHint);
        }
    return clip;
}

}  // namespace

// The first of several states with one name wins. The pointer refers into `states`, so adding or
// removing states can invalidate it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view nameHint) {
    json j = ParseJsonText(text);
    if (!j.is_object()) {
        Log::Error("{}: an animator controller is a JSON object", nameHint);
        return nullptr;
    }
    // From here on no branch returns null; an object without any known member gives an empty
    // controller.
    auto c = std::make_shared<AnimatorController>();
    if (auto it = j.find("parameters"); it != j.end() && it->is_object())
        for (const auto& [name, value] : it->items()) {
            // No conversion from numbers: "open": 1 is dropped, after which SetBool ignores that
            // name and GetBool reads false.
            if (value.is_boolean()) c->parameters[name] = value.get<bool>();
            else Log::Warning("{}: parameter {} is not a boolean; skipped", nameHint, name);
        }
    // Not checked against the states; an Animator that can't find it starts in the first state.
    c->defaultState = JsonMember(j, "defaultState", std::string{}, nameHint);
    if (auto it = j.find("states"); it != j.end() && it->is_array())
        for (const auto& s : *it) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                Log::Warning("{}: a state without a name; skipped", nameHint);
                continue;
            }
            AnimatorState state;
            state.name = s["name"].get<std::string>();
            state.speed = JsonMember(s, "speed", 1.0f, nameHint);
            if (s.contains("clip")) state.clip = ReadClip(s["clip"], nameHint);
            c->states.push_back(std::move(state));
        }
    if (auto it = j.find("transitions"); it != j.end() && it->is_array())
        for (const auto& t : *it) {
            if (!t.is_object() || !t.contains("to") || !t.contains("parameter")) {
                Log::Warning("{}: a transition needs \"to\" and \"parameter\"; skipped", nameHint);
                continue;
            }
            AnimatorTransition tr;
            tr.from = JsonMember(t, "from", std::string{}, nameHint);
            // TakeTransition treats an empty `from` as matching every current state. "Any" is
            // therefore reserved: a state of that name can't be singled out as a source.
            if (tr.from == "Any") tr.from.clear();
            tr.to = JsonMember(t, "to", std::string{}, nameHint);
            tr.parameter = JsonMember(t, "parameter", std::string{}, nameHint);
            tr.value = JsonMember(t, "value", true, nameHint);
            // File order is priority, as the first transition that matches and has an existing
            // target is taken.
            c->transitions.push_back(std::move(tr));
        }
    return c;
}

void RegisterAnimatorControllerKind() {
    Resources::RegisterKind({AnimatorController::Kind, {".controller"},
                             [](std::vector<std::uint8_t> bytes, const std::filesystem::path&,
                                std::string_view path) -> std::shared_ptr<Resource> {
                                 // The temporary string lives until FromJson returns, long enough
                                 // for the view it is passed as. The resource path serves only as
                                 // the name in log lines.
                                 return AnimatorController::FromJson(std::string(bytes.begin(), bytes.end()), path);
                             }});
}

}  // namespace globe

GLOBE_ON_ENGINE_START(AnimatorControllerKind) { globe::RegisterAnimatorControllerKind(); }
