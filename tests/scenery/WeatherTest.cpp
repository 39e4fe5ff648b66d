/*
 * Checks rain and snow from the intensity setting down to the splash of a single drop. The fixture
 * builds a particle system with known settings and hangs a controller on it, and one shared
 * routine then walks either controller through its intensities. The splash test leaves the
 * controllers out and emits drops by hand over floors on different layers. The last test goes the
 * other way, from a level table through LevelWeather to the controllers' emission rates.
 * Components need a step to start before their effects are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/PlayerPrefs.h"
#include "scenery/LevelWeather.h"
#include "scenery/RainController.h"
#include "scenery/RainParticleCollisionProcess.h"
#include "scenery/SnowController.h"
#include "scenery/SnowParticleCollisionProcess.h"
#include "tests/TestWorld.h"

namespace bs::test {
namespace {

// Supplies a weather object for either controller type, with the same starting values, so both can
// be held to the same checks.
class WeatherTest : public TestWorld {
protected:
    // A weather system as the content sets it up: the editor's emission and settings.
    template <class Controller>
    Controller* weather(const char* name) {
        GameObject* o = scene().create(name);
        o->transform().setLocalPosition({0, 5, 0});
        auto* ps = o->addComponent<ParticleSystem>();
        ps->emissionRate = 45;
        ps->duration = 2;
        ps->startLifetime = 3;
        ps->startSpeed = 3;
        ps->emitAngle = 270;
        ps->spreadDegrees = 0;
        ps->emitBox = {3, 0};
        ps->velocityOverLifetime = {0, -1};
        auto* c = o->addComponent<Controller>();
        // The two controllers name their particle reference differently. The branch is resolved at
        // compile time, because the field of the other type would not compile.
        if constexpr (std::is_same_v<Controller, RainController>)
            c->RainParticle = o->getRef<ParticleSystem>();
        else
            c->SnowParticle = o->getRef<ParticleSystem>();
        return c;
    }
};

// Expects a controller that has started but not yet been changed. The order of the checks matters:
// the storm alters velocity and lifetime for good, so the lighter levels are tested before it.
// Calling update() directly applies a level without letting time pass.
template <class Controller>
void checkIntensities(WeatherTest& t, Controller* c, Vector2 stormMin, Vector2 stormMax, float stormLife) {
    using I = typename Controller::intensity;
    ParticleSystem* ps = c->gameObject().template getComponent<ParticleSystem>();
    (void)t;
    // The start keeps the editor's emission; the weather is already falling.
    EXPECT_EQ(ps->emissionRate, 45);
    // At 45 a second, two frames would give only a drop or two; more than 45 means the system was
    // filled ahead of time.
    EXPECT_GT(ps->particleCount(), 45);
    EXPECT_TRUE(ps->isEmitting());

    struct Case {
        I level;
        float rate;
    };
    for (Case k : {Case{I::VeryLight, 30}, {I::Light, 60}, {I::Moderate, 100}, {I::Heavy, 200}, {I::VeryHeavy, 400}}) {
        SCOPED_TRACE(Controller::nameOf(k.level));
        c->RainIntensity = k.level;
        c->update();
        EXPECT_EQ(ps->emissionRate, k.rate);
        EXPECT_EQ(ps->velocityOverLifetime, Vector2(0, -1));
        EXPECT_EQ(ps->startLifetime, 3);
    }
    c->RainIntensity = I::Stormy;
    c->update();
    EXPECT_EQ(ps->emissionRate, 600);
    // With the random flag set, the velocity lies between two bounds; otherwise the single value
    // serves as both. Taking the smaller and larger value per axis makes the check independent of
    // which bound is stored first.
    Vector2 lo = ps->velocityOverLifetime, hi = ps->velocityOverLifetimeRandom ? ps->velocityOverLifetimeMax : lo;
    EXPECT_EQ(Vector2(std::min(lo.x, hi.x), std::min(lo.y, hi.y)), stormMin);
    EXPECT_EQ(Vector2(std::max(lo.x, hi.x), std::max(lo.y, hi.y)), stormMax);
    EXPECT_EQ(ps->startLifetime, stormLife);
    // Back to a lighter rain: only the rate follows, the storm's tilt stays.
    c->RainIntensity = I::Light;
    c->update();
    EXPECT_EQ(ps->emissionRate, 60);
    EXPECT_EQ(ps->velocityOverLifetime, lo);
    EXPECT_EQ(ps->startLifetime, stormLife);
    // Custom leaves every setting as it is.
    ps->emissionRate = 77;
    c->RainIntensity = I::Custom;
    c->update();
    EXPECT_EQ(ps->emissionRate, 77);
    // The level is recorded as seen even though it changed no setting.
    EXPECT_EQ(c->OldRainIntensity, I::Custom);
}

TEST_F(WeatherTest, RainIntensitiesAndTheStormsTilt) {
    auto* rain = weather<RainController>("rainmod");
    // Lets the controller start first, since the shared checks begin with the state its start
    // leaves behind.
    step(2);
    checkIntensities(*this, rain, {-2.5f, -1}, {-1.8f, -1}, 20);
}

TEST_F(WeatherTest, SnowIntensitiesAndTheStormsWind) {
    auto* snow = weather<SnowController>("snowmod");
    step(2);
    // The snow storm has one fixed wind, so both bounds are equal, whereas the rain storm's
    // sideways speed varies from -2.5 to -1.8.
    checkIntensities(*this, snow, {-30, -1}, {-30, -1}, 15);
}

TEST_F(WeatherTest, EachDropMakesOneSplashOfItsLayerWhereItLands) {
    auto floor = [&](const char* name, const char* layer, float x) {
        GameObject* o = scene().create(name);
        o->setLayer(Layers::nameToLayer(layer));
        o->transform().setLocalPosition({x, -2, 0});
        // Centred at y = -2 and 0.4 high, so the top is at -1.8, where the splashes are expected.
        // With a width of 1.5 the grass spans x from -2.75 to -1.25 and the pond from -0.75 to
        // 0.75, leaving gaps between the floors.
        o->addComponent<BoxCollider2D>()->setSize({1.5f, 0.4f});
    };
    floor("grass", "ground", -2);
    floor("pond", "water", 0);
    floor("fence", "Default", 2);
    struct Twin {
        const char* name;
        bool snow;
    };
    for (Twin t : {Twin{"rain", false}, Twin{"snow", true}}) {
        SCOPED_TRACE(t.name);
        GameObject* o = scene().create(t.name);
        auto* ps = o->addComponent<ParticleSystem>();
        // Automatic emission is off, so the drops emitted by hand below are the only ones to
        // count.
        ps->playOnAwake = false;
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        // Far longer than the fall, so a drop missing at the end was ended by a hit and not by
        // age.
        ps->startLifetime = 10;
        ps->velocityOverLifetime = {0, -5};
        // Layer 0 is included so that the fence stops its drop too; that drop must die without a
        // splash.
        ps->collisionMask = Layers::bit(0) | Layers::mask({"ground", "water"});
        auto splash = [&](const char* name) {
            GameObject* so = scene().create(name, o);
            auto* sp = so->addComponent<ParticleSystem>();
            sp->playOnAwake = false;
            sp->emissionRate = 0;
            sp->startSpeed = 0;
            // Outlasts the steps before the check, and with no speed the splash stays where it was
            // made.
            sp->startLifetime = 5;
            return sp;
        };
        ParticleSystem* groundSplash = splash("ground splash");
        ParticleSystem* waterSplash = splash("water splash");
        if (t.snow) {
            auto* p = o->addComponent<SnowParticleCollisionProcess>();
            p->SnowGroundSplash = groundSplash->gameObject().getRef<ParticleSystem>();
            p->SnowWaterSplash = waterSplash->gameObject().getRef<ParticleSystem>();
        } else {
            auto* p = o->addComponent<RainParticleCollisionProcess>();
            p->RainGroundSplash = groundSplash->gameObject().getRef<ParticleSystem>();
            p->RainWaterSplash = waterSplash->gameObject().getRef<ParticleSystem>();
        }
        // Gives the collision component a step to start before the first drop exists.
        step();
        // Two drops on the grass, one in the pond, one on the fence (a layer without splashes).
        for (float x : {-2.3f, -1.7f, 0.1f, 2.0f}) {
            // Moves the emitter for each drop; those already emitted keep their own x.
            o->transform().setLocalPosition({x, 0, 0});
            ps->emit(1);
        }
        // A drop falls 1.8 units at 5 a second, about 0.36 s, well inside these 40 frames.
        step(40);
        EXPECT_EQ(ps->particleCount(), 0) << "every drop died on what it hit";
        ASSERT_EQ(groundSplash->particleCount(), 2);
        ASSERT_EQ(waterSplash->particleCount(), 1);
        // Both grass drops fall from the same height, so their splashes are expected in the order
        // of emission.
        EXPECT_NEAR(groundSplash->particles()[0].position.x, -2.3f, 0.01f);
        EXPECT_NEAR(groundSplash->particles()[1].position.x, -1.7f, 0.01f);
        EXPECT_NEAR(groundSplash->particles()[0].position.y, -1.8f, 0.01f);
        EXPECT_NEAR(waterSplash->particles()[0].position.x, 0.1f, 0.01f);
        scene().destroy(o);
        step();
    }
}

TEST_F(WeatherTest, LevelStartAppliesTheTableOnceTheControllersRun) {
    using Rain = RainController::intensity;
    using Snow = SnowController::intensity;
    // A small table with known answers: level 1 has heavy rain and no snow entry, level 2 a storm
    // with moderate snow.
    LevelWeather::table = [](int level) {
        LevelWeather::Weather w;
        w.rain = level == 2 ? Rain::Stormy : Rain::Heavy;
        if (level == 2)
            w.snow = Snow::Moderate;
        return w;
    };
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        PlayerPrefs::setInt("OpenLevel", level);
        auto* rain = weather<RainController>("rainmod");
        auto* snow = weather<SnowController>("snowmod");
        // The reference turns empty once the object is destroyed, so it can be tested afterwards
        // where a plain pointer could not.
        Ref<GameObject> snowObj = snow->gameObject().ref();
        auto* lw = scene().create("Weather")->addComponent<LevelWeather>();
        lw->rain = rain->gameObject().ref();
        lw->snow = snowObj;
        step(2);
        ParticleSystem* ps = rain->gameObject().getComponent<ParticleSystem>();
        // The rates are those of the intensity checks above: Stormy is 600, Heavy 200, and
        // Moderate 100 for the snow.
        EXPECT_EQ(ps->emissionRate, level == 2 ? 600 : 200);
        if (level == 1) {
            EXPECT_FALSE(snowObj) << "no snow on this level";
        } else {
            ASSERT_TRUE(snowObj);
            EXPECT_EQ(snowObj->getComponent<ParticleSystem>()->emissionRate, 100);
        }
        scene().destroy(&rain->gameObject());
        // On level 1 the snow is already gone, so only a live object is destroyed here. The next
        // level reuses the same names, hence the cleanup and the step after it.
        if (snowObj)
            scene().destroy(snowObj.get());
        scene().destroy(&lw->gameObject());
        step();
    }
}

}  // namespace
}  // namespace bs::test
