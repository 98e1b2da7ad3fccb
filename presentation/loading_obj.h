// The bouncing LOADING mark: twelve letters (LOADING and, round the back, NIDAO) that
// climb in a wave one after another while each flips over twice, the whole mark sinking a
// little every 5 s, over and over until paused. Driven by table tweens (ParamTween).
//
//   mark->ObjAnimationPlay(true);   // letters and all; false: only the slow sink
//   mark->ObjAnimationPause();      // everything back where it started
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class LoadingObj : public engine::Component {
public:
    static constexpr int kLetters = 12;
    static constexpr float kSink = -0.05f;
    static constexpr float kSinkSeconds = 5.0f;
    static constexpr float kClimb = 2.0f;
    static constexpr float kLetterSeconds = 1.0f;
    static constexpr float kFlip = 720.0f;
    // The names the letter objects are found by, in field order (objL .. objO2).
    static const std::array<const char*, kLetters>& letterNames();

    engine::Ref<engine::Node> objL, objO, objA, objD, objI, objN, objG, objN2, objI2, objD2, objA2, objO2;
    engine::Ref<engine::Node> childL, childO, childA, childD, childI, childN, childG, childN2, childI2, childD2,
        childA2, childO2;
    float delaytime = 0.15f;
    float yy = 1.0f;
    bool loop = false;
    glm::vec3 pos{0.0f};
    std::vector<engine::Ref<engine::Node>> objs, children;  // in wave order
    bool longVersion = false;

    void awake() override;
    void ObjAnimationPlay(bool _longVersion);
    void ObjAnimationPause();
    void ObjAnimation();
};

}  // namespace Velorin::Kivuto
