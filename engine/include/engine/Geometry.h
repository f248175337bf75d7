// Points, sizes, rectangles, colours and the 4x4 matrix of node transforms.
#pragma once

#include <cstdint>

namespace engine {

// A point or an offset in the plane, passed by value; a default one is (0, 0). Scaling is a member
// operator, so the number goes on the right: v * 2 compiles, 2 * v does not.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact float comparison with no tolerance: values reached by different arithmetic may differ
    // in the last bit, and a NaN coordinate makes a point unequal even to itself.
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

// The origin is the corner with the smallest x and y as long as the size is not negative; nothing
// here normalises a negative size.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside, so a touch on a border pixel still hits.
    constexpr bool containsPoint(Vec2 p) const {
        // With both ends included, rectangles that share an edge both claim it: x = 10 is inside
        // 0..10 and 10..20. A zero size holds just its origin, and a negative width or height
        // holds no point.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    // Declared here and defined outside the class, because a constexpr member of the class's own
    // type is not allowed while the type is incomplete.
    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(Color4B o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// Column-major 4x4 matrix; m[col * 4 + row]. Points are column vectors.
struct Mat4 {
    // The translation is the last column: x, y and z are m[12], m[13] and m[14].
    float m[16];

    Mat4();  // identity
    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float sx, float sy, float sz);
    static Mat4 rotationX(float degrees);
    static Mat4 rotationY(float degrees);
    // Clockwise on screen for positive degrees (y axis up).
    static Mat4 rotationZClockwise(float degrees);

    // With column vectors the right-hand matrix acts first, so a parent's transform goes on the
    // left. translation(10, 0, 0) * scaling(2, 2, 1) takes x = 1 to 2 and then 12; swapped, it
    // gives 22.
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec2 transformPoint(Vec2 p) const;
    // The axis-aligned hull of the rectangle's four transformed corners.
    Rect transformRect(const Rect& r) const;
    // General inverse; returns identity when the matrix is singular.
    Mat4 inverse() const;
};

}  // namespace engine
