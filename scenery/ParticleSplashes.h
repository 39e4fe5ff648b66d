#pragma once
/// What the rain's and the snow's collision components share: every drop of the particle
/// system on this object that hits an object on the layer "ground" makes one ground splash
/// at the hit point, and one on "water" a water splash; other layers make none. The event
/// list is made once and reused, so splashes allocate nothing per drop.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace bs {

template <class D>
class ParticleSplashes : public Behaviour<D> {
public:
    /// The particle system on the same object, taken at start.
    Ref<ParticleSystem> particle1;
    std::vector<ParticleSystem::CollisionEvent> collisionEvents;

    void start() override {
        if (auto r = this->gameObject().template getRef<ParticleSystem>())
            particle1 = r;
        collisionEvents.reserve(64);
    }

    void onParticleCollision(GameObject& other) override {
        ParticleSystem* ps = particle1.get();
        if (!ps || ps->getCollisionEvents(other, collisionEvents) == 0)
            return;
        static const int ground = Layers::nameToLayer("ground"), water = Layers::nameToLayer("water");
        D& self = static_cast<D&>(*this);
        for (const auto& e : collisionEvents) {
            ParticleSystem* splash = nullptr;
            if (other.layer() == ground)
                splash = self.groundSplash();
            else if (other.layer() == water)
                splash = self.waterSplash();
            if (!splash)
                continue;
            splash->transform().setPosition({e.intersection.x, e.intersection.y, splash->transform().position().z});
            splash->emit(1);
        }
    }
};

}  // namespace bs
