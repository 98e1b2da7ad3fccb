// How a tween reads and writes the value it animates: a getter/setter pair over one of the
// supported value types, packed into a vec4 so that one tween record serves them all.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

namespace engine {

enum class TweenValueType : std::uint8_t { Float, Vec2, Vec3, Vec4, Quat, Int };

template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueType type = TweenValueType::Float;
    static glm::vec4 pack(float v) { return {v, 0, 0, 0}; }
    static float unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValueTraits<glm::vec2> {
    static constexpr TweenValueType type = TweenValueType::Vec2;
    static glm::vec4 pack(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValueTraits<glm::vec3> {
    static constexpr TweenValueType type = TweenValueType::Vec3;
    static glm::vec4 pack(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<glm::vec4> {  // colours (r, g, b, a) and any 4-vector
    static constexpr TweenValueType type = TweenValueType::Vec4;
    static glm::vec4 pack(const glm::vec4& v) { return v; }
    static glm::vec4 unpack(const glm::vec4& v) { return v; }
};
template <>
struct TweenValueTraits<glm::quat> {
    static constexpr TweenValueType type = TweenValueType::Quat;
    static glm::vec4 pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};
template <>
struct TweenValueTraits<int> {  // whole numbers: interpolated as float, rounded when written
    static constexpr TweenValueType type = TweenValueType::Int;
    static glm::vec4 pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
    static int unpack(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};

class TweenProperty {
public:
    explicit TweenProperty(TweenValueType type) : type_(type) {}
    virtual ~TweenProperty() = default;
    TweenValueType type() const { return type_; }
    virtual glm::vec4 read() const = 0;
    virtual void write(const glm::vec4& v) = 0;

private:
    TweenValueType type_;
};

template <class T>
class TypedTweenProperty final : public TweenProperty {
public:
    TypedTweenProperty(std::function<T()> get, std::function<void(T)> set)
        : TweenProperty(TweenValueTraits<T>::type), get_(std::move(get)), set_(std::move(set)) {}
    glm::vec4 read() const override { return get_ ? TweenValueTraits<T>::pack(get_()) : glm::vec4(0.0f); }
    void write(const glm::vec4& v) override {
        if (!set_) return;
        const T value = TweenValueTraits<T>::unpack(v);
        if constexpr (std::is_same_v<T, int>) {
            // A counter shown as text is rewritten only when its number changes.
            if (written_ && value == last_) return;
            written_ = true;
            last_ = value;
        }
        set_(value);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    int last_ = 0;  // counters only
    bool written_ = false;
};

}  // namespace engine
