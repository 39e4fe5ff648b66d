/*
 * Eases the round field toward a target rotation. Each Rotate call sets a new target from the
 * impact, and update closes part of the remaining gap every frame; start makes the identity the
 * first target.
 */
#include "field/LockLevelRounded.h"

#include "field/FieldHooks.h"
#include "field/SoundSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bs {

void LockLevelRounded::start() {
    Instance = gameObject().getRef<LockLevelRounded>();
    newRot = Quaternion::identity();
}

void LockLevelRounded::update() {
    Quaternion cur = transform().localRotation();
    if (!(cur == newRot)) transform().setLocalRotation(Quaternion::lerp(cur, newRot, Time::deltaTime()));
}

void LockLevelRounded::Rotate(Vector3, Vector3 _ballPos) {
    Vector3 c = FieldHooks::catapultPosition();
    Vector3 own = transform().position();
    // An impact angle of 40 degrees gives a turn of 10.
    angle = 0.25f * Vector2::angle((c - _ballPos).xy(), (_ballPos - own).xy());
    if (own.x < _ballPos.x) angle = -angle;
    // Positive angles turn clockwise on screen (about -z).
    newRot = (transform().localRotation() * Quaternion::angleAxis(angle, {0, 0, -1})).normalized();
    SoundSink::play(SoundSink::Cue::kreakWheel);
}

}  // namespace bs
