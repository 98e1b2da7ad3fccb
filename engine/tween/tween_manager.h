// Runs every tween of a World: a WorldSystem ticking after the scheduler (see world.h),
// game-time tweens by Time::deltaTime, real-time ones by Time::unscaledDeltaTime.
//
//   TweenManager tweens(world);                 // registers itself with the world
//   world.service<TweenManager>();              // how components find it (or tweensOf(node))
//   tweens.settings().autoPlay = AutoPlay::Tweens;
//   tweens.to<float>([&] { return cam.size; }, [&](float v) { cam.size = v; }, 6.0f, 0.3f);
//   tweens.counter(0, 250, 1.0f, [&](int n) { label.setText(std::to_string(n)); });
//   Sequence s = tweens.sequence().append(a).join(b).appendInterval(0.2f);
//   s.play();
//   tweens.kill(node);                          // every tween bound to the node
//
// A tween made (or played, restarted) during a frame takes its start values in that frame's
// tween update, so a zero-length tween lands at once; its time runs from the next frame on,
// as a delayed call's does. Tweens live in pooled records: once the pool has grown
// to the number of tweens in use, running them allocates nothing. The manager must go before
// its world; handles that outlive the manager read as empty.
#pragma once
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_property.h"

namespace engine {

enum class AutoPlay : std::uint8_t { None, Tweens, Sequences, All };

struct TweenSettings {
    AutoPlay autoPlay = AutoPlay::Tweens;  // single tweens start when made, sequences when played
    bool autoKill = true;                  // finished tweens are dropped
    Ease defaultEase = Ease::OutQuad;      // for single tweens; sequences default to linear
    float defaultOvershoot = kDefaultOvershoot;
    float defaultPeriod = 0.0f;
    LoopType defaultLoopType = LoopType::Restart;
    bool realTimeByDefault = false;
};

class TweenManager final : public WorldSystem {
public:
    explicit TweenManager(World& world, std::size_t capacity = 256);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenSettings& settings() { return settings_; }
    const TweenSettings& settings() const { return settings_; }
    World& world() { return world_; }

    // A tween of any property through a getter and a setter. The value type is float,
    // glm::vec2/vec3/vec4 (colours), glm::quat (slerped) or int (rounded); it is the getter's
    // return type, so `to(getX, setX, 1, 0.5f)` on a float property is still a float tween.
    template <class Get, class Set>
        requires std::invocable<Get>
    Tween to(Get get, Set set, std::decay_t<std::invoke_result_t<Get>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Get>>;
        return to<T>(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), end, duration);
    }
    // The same with the value type named: to<float>(get, set, 6.0f, 0.3f).
    template <class T>
    Tween to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
             std::type_identity_t<T> end, float duration) {
        return make(std::make_unique<TypedTweenProperty<T>>(std::move(get), std::move(set)),
                    TweenValueTraits<T>::pack(end), duration);
    }
    // Whole numbers from `from` to `to`; `set` runs each time the shown number changes.
    Tween counter(int from, int to, float duration, std::function<void(int)> set);
    // An empty sequence; it plays when told (or at once under AutoPlay::Sequences / All).
    Sequence sequence();

    // Kills every running top-level tween bound to the target; gives how many.
    int kill(const Object* target, bool complete = false);
    int killAll(bool complete = false);
    bool isTweening(const Object* target) const;
    std::size_t activeCount() const;  // live top-level tweens and sequences

    // Advances all tweens by one frame of the world's clock.
    void postUpdate(World& world) override;

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kNone = 0xffffffffu;

    struct Item {
        double start = 0.0;   // seconds into the sequence
        double length = 0.0;  // a nested tween's whole run
        std::uint32_t child = kNone;  // nested tween, or kNone for a callback
        std::function<void()> callback;
    };

    struct Slot {
        std::uint32_t gen = 1;
        std::uint32_t epoch = 0;  // changes on every jump, so a pass interrupted by one stops
        bool used = false;
        bool killed = false;
        bool nested = false;
        bool isSequence = false;
        bool playing = false;
        bool complete = false;
        bool started = false;  // start values taken
        bool before = true;    // not reached yet (or rewound before everything)
        bool startFired = false;
        bool realTime = false;
        bool autoKill = true;
        bool relative = false;
        bool fromSet = false;
        bool shortest = false;
        bool hasTarget = false;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Linear;
        float overshoot = kDefaultOvershoot;
        float period = 0.0f;
        int loops = 1;
        float duration = 0.0f;
        float delay = 0.0f;
        double delayLeft = 0.0;
        double position = 0.0;
        std::int64_t armedFrame = 0;
        std::uint32_t parent = kNone;
        const Object* target = nullptr;
        std::weak_ptr<char> targetToken;
        std::unique_ptr<TweenProperty> property;
        glm::vec4 startValue{0.0f}, endValue{0.0f}, endParam{0.0f};
        std::shared_ptr<const AnimationCurve> curve;
        std::vector<Item> items;
        double cursor = 0.0;     // sequence: timeline point its contents stand at
        double lastAdded = 0.0;  // sequence: start of the tween added last (for join)
        std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    };

    struct LoopPoint {
        std::int64_t loop;
        double fraction;  // progress within the loop, direction applied
    };

    // Keeps slot releases until no callback of this manager is on the stack.
    struct Busy {
        explicit Busy(TweenManager& m) : m(m) { ++m.depth_; }
        ~Busy() {
            if (--m.depth_ == 0) m.flush();
        }
        TweenManager& m;
    };

    Tween make(std::unique_ptr<TweenProperty> property, glm::vec4 end, float duration);
    std::uint32_t allocate();
    Slot* resolve(std::uint32_t index, std::uint32_t gen);
    Slot* resolve(const TweenHandle& h);
    // The record behind a handle, or none when the manager or the tween is gone.
    static Slot* lookup(const TweenHandle& h);
    // The same for control calls, which a tween inside a sequence does not take.
    static Slot* lookupTopLevel(const TweenHandle& h);
    // A sequence that may still take contents.
    static Slot* editableSequence(const TweenHandle& h);
    void arm(Slot& s);

    // playback (tween_playback.cpp)
    void tickSlot(std::uint32_t i, float dt, float unscaledDt);
    bool applyPosition(std::uint32_t i, double pos, bool fire, bool before);
    void moveSequence(std::uint32_t i, double oldPos, bool oldBefore, double pos, bool before, bool fire);
    void sweep(std::uint32_t i, double from, double to, bool fire);
    void stepChild(std::uint32_t seq, std::size_t item, double t, bool fire);
    void capture(Slot& s);
    void captureFrom(Slot& s, bool relative);
    void write(Slot& s, float progress);
    float progressAt(const Slot& s, double fraction) const;
    double fullDuration(const Slot& s) const;
    int loopsOf(const Slot& s) const;
    LoopPoint locate(const Slot& s, double pos) const;
    std::int64_t loopsDone(const Slot& s) const;
    double timeline(const Slot& s, double fraction) const;
    void finish(std::uint32_t i);

    // control
    void playSlot(std::uint32_t i);
    void restartSlot(std::uint32_t i, bool includeDelay);
    void rewindSlot(std::uint32_t i);
    void completeSlot(std::uint32_t i, bool withCallbacks);
    void gotoSlot(std::uint32_t i, double seconds, bool andPlay);
    void killSlot(std::uint32_t i, bool complete, bool callbacks);
    void release(std::uint32_t i);
    void flush();
    bool nest(std::uint32_t seq, const TweenHandle& child, double at, bool prepend = false);

    World& world_;
    TweenSettings settings_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::deque<Slot> slots_;  // a deque: records keep their address while the pool grows
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;   // top-level tweens, in creation order
    std::vector<std::uint32_t> pendingRelease_;
    int depth_ = 0;
    bool activeDirty_ = false;
};

}  // namespace engine
