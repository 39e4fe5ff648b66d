/*
 * Caches the object's Animator at start; anim stays null without one.
 */
#include "scenery/CharAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Animator.h"

namespace bs {

void CharAnim::start() { anim = gameObject().getComponent<Animator>(); }

}  // namespace bs
