#pragma once
// The building blocks of the scripted model shows: showing, hiding and destroying a model's parts,
// animation parameters, sounds, and moves and scales over a time (the tweens of app/content/tweens).
//
// Each step names its part as "Show.Field" for the log. A step on a part the template did not set, or
// one that is gone, logs an error with that name and returns false: the show's timeline ends there, so
// a model missing a part stops its show where the part was needed instead of running on half-dressed.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Vector.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>

namespace globe::app::ShowSteps {

// Logs "<what> is missing" as an error; always false.
bool Missing(std::string_view what);

bool Show(const Ref<GameObject>& part, std::string_view what);
bool Hide(const Ref<GameObject>& part, std::string_view what);
// Marks the part for destruction at the end of the frame.
bool Remove(const Ref<GameObject>& part, std::string_view what);
bool SetParameter(const Ref<Animator>& animator, const std::string& parameter, bool value, std::string_view what);
bool Play(const Ref<AudioSource>& player, std::string_view what);
bool Stop(const Ref<AudioSource>& player, std::string_view what);

// Moves the part to the local position `target` over `seconds` (DoMove).
bool MoveTo(Transform* part, const Vector3& target, float seconds, std::string_view what);
bool MoveTo(const Ref<GameObject>& part, const Vector3& target, float seconds, std::string_view what);
// Moves the part by `offset` added to its local position over `seconds`.
bool MoveBy(Transform* part, const Vector3& offset, float seconds, std::string_view what);
bool MoveBy(const Ref<GameObject>& part, const Vector3& offset, float seconds, std::string_view what);
// Scales the part to `target` over `seconds` (DoScale).
bool ScaleTo(Transform* part, const Vector3& target, float seconds, std::string_view what);

// The part's transform, or null after logging it as missing.
Transform* TransformOf(const Ref<GameObject>& part, std::string_view what);

}  // namespace globe::app::ShowSteps
