/*
 * Each helper resolves its part to a pointer, reports a null through Missing, and otherwise starts
 * one action and returns true. Callers join them with || so that the first failure skips the rest
 * of the chain. Moves and scales only hand a tween over and return at once, so a caller that needs
 * the end must wait out the seconds itself.
 */
#include "app/shows/ShowSteps.h"

#include "app/content/tweens/Tweens.h"
#include "engine/core/Log.h"

namespace globe::app::ShowSteps {

// The constant false lets a step log and fail in one return statement.
bool Missing(std::string_view what) {
    Log::Error("{} is missing", what);
    return false;
}

bool Show(const Ref<GameObject>& part, std::string_view what) {
    GameObject* o = part.Get();
    if (!o) return Missing(what);
    o->SetActive(true);
    return true;
}

bool Hide(const Ref<GameObject>& part, std::string_view what) {
    GameObject* o = part.Get();
    if (!o) return Missing(what);
    o->SetActive(false);
    return true;
}

bool Remove(const Ref<GameObject>& part, std::string_view what) {
    GameObject* o = part.Get();
    if (!o) return Missing(what);
    GameObject::Destroy(o);
    return true;
}

bool SetParameter(const Ref<Animator>& animator, const std::string& parameter, bool value, std::string_view what) {
    Animator* a = animator.Get();
    if (!a) return Missing(what);
    a->SetBool(parameter, value);
    return true;
}

bool Play(const Ref<AudioSource>& player, std::string_view what) {
    AudioSource* p = player.Get();
    if (!p) return Missing(what);
    p->Play();
    return true;
}

bool Stop(const Ref<AudioSource>& player, std::string_view what) {
    AudioSource* p = player.Get();
    if (!p) return Missing(what);
    p->Stop();
    return true;
}

Transform* TransformOf(const Ref<GameObject>& part, std::string_view what) {
    GameObject* o = part.Get();
    if (!o) {
        Missing(what);
        return nullptr;
    }
    return o->transform();
}

bool MoveTo(Transform* part, const Vector3& target, float seconds, std::string_view what) {
    if (!part) return Missing(what);
    // The last argument, false, selects local space; the panda show passes true there with a world
    // position.
    DoMove::Add(part, target, seconds, false);
    return true;
}

bool MoveTo(const Ref<GameObject>& part, const Vector3& target, float seconds, std::string_view what) {
    Transform* t = TransformOf(part, what);
    // TransformOf has already logged a null, so the && stops before the other overload would log
    // it a second time.
    return t && MoveTo(t, target, seconds, what);
}

bool MoveBy(Transform* part, const Vector3& offset, float seconds, std::string_view what) {
    if (!part) return Missing(what);
    // The goal is fixed at the call: a part at z 1 with an offset of 0.17 heads for 1.17. A second
    // MoveBy made midway adds its offset to the position reached so far, not to the first goal.
    DoMove::Add(part, part->LocalPosition() + offset, seconds, false);
    return true;
}

bool MoveBy(const Ref<GameObject>& part, const Vector3& offset, float seconds, std::string_view what) {
    Transform* t = TransformOf(part, what);
    return t && MoveBy(t, offset, seconds, what);
}

bool ScaleTo(Transform* part, const Vector3& target, float seconds, std::string_view what) {
    if (!part) return Missing(what);
    DoScale::Add(part, target, seconds);
    return true;
}

}  // namespace globe::app::ShowSteps
