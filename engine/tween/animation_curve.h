// A keyframe curve: values at times joined by cubic Hermite segments with in/out tangents.
// Used as a custom ease (see Tween::setEase) or sampled directly.
//
//   AnimationCurve pulse({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
//   float v = pulse.evaluate(0.25f);
//   AnimationCurve ramp = AnimationCurve::linear(0, 0, 1, 1);
#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys at the same time keep their given order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);  // flat ends

    // Before the first key the first value holds, after the last the last; no keys give 0.
    float evaluate(float time) const;

    void addKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
