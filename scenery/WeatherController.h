#pragma once
/// What rain and snow share: a controller that drives one particle system by a named
/// intensity. At start it clears the system, runs it for one full duration so the weather is
/// already falling when the scene shows, and plays it; the emission set on the system stays
/// until the intensity changes. Each frame a changed intensity is applied once. The twins
/// differ only in their storm settings (`storm`).
#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

namespace bs {

template <class D>
class WeatherController : public Behaviour<D> {
public:
    enum class intensity { VeryLight = 0, Light = 1, Moderate = 2, Heavy = 3, VeryHeavy = 4, Stormy = 5, Custom = 6 };

    /// The runtime's particle system carries its emission, velocity over lifetime and main
    /// settings itself: the three handles are that system, taken at start.
    Ref<ParticleSystem> emissionModule, velocityOverLifetimeModule, mainModule;
    /// The wanted intensity, and the one last applied.
    intensity RainIntensity = intensity::Custom;
    intensity OldRainIntensity = intensity::Custom;

    /// Emission rate of an intensity in particles per second; negative for `Custom` (unchanged).
    static constexpr float rateOf(intensity i) {
        switch (i) {
            case intensity::VeryLight:
                return 30;
            case intensity::Light:
                return 60;
            case intensity::Moderate:
                return 100;
            case intensity::Heavy:
                return 200;
            case intensity::VeryHeavy:
                return 400;
            case intensity::Stormy:
                return 600;
            default:
                return -1;
        }
    }

    static constexpr const char* nameOf(intensity i) {
        constexpr const char* names[] = {"VeryLight", "Light", "Moderate", "Heavy", "VeryHeavy", "Stormy", "Custom"};
        const int k = static_cast<int>(i);
        return k >= 0 && k <= 6 ? names[k] : "Custom";
    }

    void start() override {
        ParticleSystem* ps = static_cast<D*>(this)->particle();
        if (!ps)
            return;
        ps->clear();
        emissionModule = velocityOverLifetimeModule = mainModule = ref(ps);
        OldRainIntensity = RainIntensity;
        ps->simulate(ps->duration);
        ps->play();
    }

    void update() override {
        if (RainIntensity != OldRainIntensity) {
            ChangeIntensity();
            OldRainIntensity = RainIntensity;
        }
    }

    /// Sets the emission rate of `RainIntensity`; `Stormy` also sets the storm's drift and
    /// lifetime, which stay when the intensity drops again; `Custom` changes nothing.
    void ChangeIntensity() {
        ParticleSystem* em = emissionModule.get();
        if (!em)
            return;
        if (float rate = rateOf(RainIntensity); rate >= 0)
            em->emissionRate = rate;
        if (RainIntensity == intensity::Stormy) {
            ParticleSystem* vel = velocityOverLifetimeModule.get();
            ParticleSystem* main = mainModule.get();
            if (vel && main)
                D::storm(*vel, *main);
        }
    }

private:
    static Ref<ParticleSystem> ref(ParticleSystem* ps) {
        return Ref<ParticleSystem>(std::static_pointer_cast<ParticleSystem>(ps->shared_from_this()));
    }
};

}  // namespace bs
