#pragma once
/// Code-driven animation clips on one object. A clip is a function of the object and the
/// clip's progress t (0 at the start, 1 at the end of one pass); one clip plays at a time.
/// Clips change the object's local pose (scale, rotation, position) or its alpha. The helper
/// clips move the pose by offsets that sit on top of whatever else moves the object, so game
/// code may keep moving it while they play; stop() takes the offsets back out.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bs {

class Animator : public Behaviour<Animator> {
public:
    using Apply = std::function<void(GameObject&, float t)>;

    /// Plays the first clip at the object's first frame unless something plays already.
    bool playDefaultOnStart = true;
    /// Playback rate (1 = clip lengths as given).
    float speed = 1;

    /// Adds (or replaces) a clip `length` seconds long.
    void addClip(const std::string& name, Apply apply, float length, bool loop);
    bool hasClip(const std::string& name) const;
    /// Starts a clip from its beginning; an unknown name is logged and changes nothing.
    void play(const std::string& name);
    /// Stops and puts the rest pose back.
    void stop();
    bool isPlaying() const { return m_current >= 0; }
    /// Plays one pass of the named clip (looping or not), then goes back to the looping clip
    /// that played before it. Nothing happens when there is no clip of that name.
    void setTrigger(const std::string& name);
    /// Plays the first clip added.
    void playDefault();
    /// Name of the clip that plays, empty when none does.
    const std::string& currentClip() const;

    /// Offsets of the local pose; setting one moves the object by the change.
    void setPositionOffset(Vector3 offset);
    void setAngleOffset(float degrees);
    /// Factor on the local scale (at least 0.01).
    void setScaleFactor(float factor);
    Vector3 positionOffset() const { return m_offset; }
    float angleOffset() const { return m_angle; }
    float scaleFactor() const { return m_factor; }

    void start() override;
    void update() override;

    // Helper clips (looping, `period` seconds a cycle).
    /// Scale swells to `scale` times and back.
    static void addPulse(Animator& a, const std::string& name, float scale, float period);
    /// Rises `height` units (local) and sinks as far below.
    static void addBob(Animator& a, const std::string& name, float height, float period);
    /// Like addBob, but only the sprite's picture rises and sinks: the object stays where game
    /// code puts it (a field ball keeps its cell).
    static void addPictureBob(Animator& a, const std::string& name, float height, float period);
    /// Turns `degrees` each way.
    static void addWiggle(Animator& a, const std::string& name, float degrees, float period);
    /// Once: alpha of the object's sprite, image or text from `from` to `to` over `length` seconds.
    static void addFade(Animator& a, const std::string& name, float from, float to, float length);
    /// Alpha of whatever the object shows (sprite, interface image, text).
    static void setAlpha(GameObject& o, float alpha);

private:
    struct Clip {
        std::string name;
        Apply apply;
        float length = 1;
        bool loop = false;
    };
    int indexOf(const std::string& name) const;
    void begin(int index, bool triggered);
    void applyAt(float t);
    void finish();

    std::vector<Clip> m_clips;
    int m_current = -1;
    int m_resume = -1;
    bool m_triggered = false;
    float m_time = 0;
    Vector3 m_offset;
    bool m_pictureMoved = false;
    float m_angle = 0;
    float m_factor = 1;
};

}  // namespace bs
