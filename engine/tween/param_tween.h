// Tweens of a node's transform described by a parameter table: a list of named values
// instead of chained calls, for animations written as data. Runs on the TweenManager; every
// tween is bound to its node, so ParamTween::stop(node) or destroying the node ends it.
//
//   ParamTween::moveTo(tweens, letter, {{"y", 3.0f}, {"time", 1.0f}, {"delay", 0.15f},
//                                       {"easetype", "easeInOutExpo"}, {"islocal", true}});
//   ParamTween::moveBy(tweens, mark, {{"y", -0.05f}, {"time", 5.0f}, {"easetype", "linear"},
//                                     {"oncomplete", [] { again(); }}});
//   ParamTween::rotateTo(tweens, child, {{"x", 720.0f}, {"time", 1.0f}});   // whole turns kept
//   ParamTween::stop(tweens, letter);
//
// Keys (case does not matter; unknown keys and values of the wrong kind are ignored):
//   x, y, z            one axis of the end value (the other axes keep theirs)
//   position, amount, rotation, scale   all three axes at once (a vec3)
//   time (1), delay (0), easetype ("easeOutExpo"; "linear", "easeInOutSine", ...),
//   looptype ("none", "loop", "pingPong"), islocal (false: world position; rotations and
//   scales are always local), ignoretimescale (false), onstart, onupdate, oncomplete.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class TweenParams {
public:
    using Callback = std::function<void()>;
    struct Value {
        std::variant<float, glm::vec3, bool, std::string, Callback> v;
        Value(float f) : v(f) {}
        Value(double d) : v(static_cast<float>(d)) {}
        Value(int i) : v(static_cast<float>(i)) {}
        Value(bool b) : v(b) {}
        Value(const char* s) : v(std::string(s ? s : "")) {}
        Value(std::string s) : v(std::move(s)) {}
        Value(glm::vec3 p) : v(p) {}
        template <class F>
            requires std::is_invocable_r_v<void, F> && (!std::is_convertible_v<F, std::string>)
        Value(F f) : v(Callback(std::move(f))) {}
    };

    TweenParams() = default;
    TweenParams(std::initializer_list<std::pair<std::string_view, Value>> entries);
    TweenParams& set(std::string_view key, Value value);  // replaces an earlier value

    std::optional<float> number(std::string_view key) const;
    std::optional<glm::vec3> vector(std::string_view key) const;
    std::optional<bool> flag(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    Callback callback(std::string_view key) const;  // empty when absent

private:
    const Value* find(std::string_view key) const;
    std::vector<std::pair<std::string, Value>> entries_;
};

class ParamTween {
public:
    ParamTween() = delete;

    // To a position (world, or local with islocal).
    static Tween moveTo(TweenManager& tweens, Node* node, const TweenParams& params);
    // By an offset added to the position (local with islocal, else along world axes).
    static Tween moveBy(TweenManager& tweens, Node* node, const TweenParams& params);
    // To local Euler angles in degrees, the long way when asked (720 is two turns).
    static Tween rotateTo(TweenManager& tweens, Node* node, const TweenParams& params);
    static Tween rotateBy(TweenManager& tweens, Node* node, const TweenParams& params);
    static Tween scaleTo(TweenManager& tweens, Node* node, const TweenParams& params);
    // Ends every tween bound to the node, without their callbacks; gives how many.
    static int stop(TweenManager& tweens, Node* node);

    // "easeInOutExpo", "linear", "InOutExpo" ...; none for a name it does not know.
    static std::optional<Ease> easeByName(std::string_view name);
};

}  // namespace engine
