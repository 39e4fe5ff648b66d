/*
 * Does vector, rotation and colour arithmetic on plain values. Angles go in and out in degrees and
 * become radians only around the trigonometric calls. Rotations are built from an angle and axis,
 * chained by multiplication, and applied to a Vector3 with the same operator. Interpolation treats
 * a t outside [0, 1] as the nearer end.
 */
#pragma once
/// Small value types of the runtime: 2D/3D vectors, a unit quaternion (the game turns
/// only about z, but rotations compose as quaternions) and an RGBA colour.
#include <cmath>
#include <cstdint>

namespace bs {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison without tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector, which avoids dividing by almost nothing;
        // callers can't assume a unit result.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Unsigned angle in degrees between two vectors (0 when either is zero).
    static float angle(Vector2 a, Vector2 b) {
        // One root over both squared lengths gives |a||b|. For (3, 4) and (4, 3) that is 25, the
        // dot product is 24, and acos(0.96) is about 16.3 degrees.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        float c = dot(a, b) / d;
        // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
        c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
        return std::acos(c) * kRad2Deg;
    }
    static Vector2 lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is wanted; going back takes an explicit
    // xy().
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const {
        float m = magnitude();
        // Same short-length rule as Vector2: the result is either unit length or zero.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Linear interpolation with t clamped to [0, 1].
    static Vector3 lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
};

/// Unit quaternion (x, y, z, w).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {}; }
    /// Rotation by `degrees` about the axis (ax, ay, az), which must be unit length.
    static Quaternion angleAxis(float degrees, Vector3 axis) {
        // A quaternion holds half the angle: 90 degrees about z gives (0, 0, 0.707, 0.707).
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    /// Rotation about z by `degrees` (counter-clockwise on screen for positive values).
    static Quaternion euler(float zDegrees) { return angleAxis(zDegrees, {0, 0, 1}); }
    // The order matters: (a * b) turns a vector by b first and then by a.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Holds only for a unit quaternion. With 90 degrees about z and v = (1, 0, 0), ty is 1.414, so
    // x becomes 1 - 1 = 0 and y becomes 1.
    Vector3 operator*(Vector3 v) const {
        // v' = q v q^-1, expanded.
        float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
        return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
                v.z + w * tz + (x * ty - y * tx)};
    }
    // q and -q are the same rotation but compare as different here.
    constexpr bool operator==(const Quaternion&) const = default;
    // Negating the vector part inverts only a unit quaternion; there is no division by the length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-12f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    /// Angle about z in degrees, in [0, 360).
    float zAngle() const {
        // Doubling undoes the half angle. For -90 degrees, atan2 gives -45, doubled to -90, and
        // the wrap below makes it 270. Meaningful only for a rotation purely about z.
        float a = 2.0f * std::atan2(z, w) * kRad2Deg;
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        return a;
    }
    /// Normalised linear interpolation, t clamped to [0, 1]; takes the short way round.
    static Quaternion lerp(Quaternion a, Quaternion b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // A negative dot product means b lies on the far side; its negation is the same rotation
        // by the shorter path.
        float s = d < 0 ? -1.0f : 1.0f;
        Quaternion r{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                     a.w + (s * b.w - a.w) * t};
        // A straight blend falls inside the unit sphere: halfway from 0 to 90 degrees its length
        // is about 0.924, so it must be rescaled.
        return r.normalized();
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBB.
    static constexpr Color hex(uint32_t rgb, float a = 1) {
        // Each byte is scaled to [0, 1]: 0xFF8000 gives r = 1, g = 0.502, b = 0. Bits above the
        // low 24 are ignored.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
    }
};

// NaN fails both comparisons and passes through unchanged.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }

}  // namespace bs
