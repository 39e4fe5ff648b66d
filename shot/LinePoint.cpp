/*
 * Moves a dot at constant speed towards nextPoint and puts it back at startPoint on arrival.
 * DrawLine sets both points; when they are equal there is nowhere to run and the dot hides itself.
 */
#include "shot/LinePoint.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "shot/DrawLine.h"

namespace bs {

void LinePoint::awake() {
    Vector3 p = transform().position();
    transform().setPosition({DrawLine::waypoints[0].x, DrawLine::waypoints[0].y, p.z});
}

void LinePoint::update() {
    auto* sr = gameObject().getComponent<SpriteRenderer>();
    if (startPoint == nextPoint) {
        if (sr) sr->setEnabled(false);
        return;
    }
    Vector3 p = transform().position();
    Vector2 cur = p.xy();
    Vector2 to = nextPoint - cur;
    float step = speed * Time::deltaTime();
    float dist = to.magnitude();
    // Also catches a distance of zero, which the division below could not take.
    if (dist <= step) {
        transform().setPosition({nextPoint.x, nextPoint.y, p.z});
        // At the next dot: start over from its own place.
        transform().setPosition({startPoint.x, startPoint.y, p.z});
        return;
    }
    cur += to * (step / dist);
    transform().setPosition({cur.x, cur.y, p.z});
}

}  // namespace bs
