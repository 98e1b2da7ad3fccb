// A short answer of a model to a touch or a refusal: a wobble about one local axis, a hop,
// a squash or a whole spin about the vertical, played on the node it sits on and always
// ending exactly at the pose the node had before. A new jiggle while one runs starts from
// the same rest pose.
//
//   Jiggle::on(*leverNode).play(Jiggle::Kind::WOBBLE, 12.0f, 0.45f, 2);   // shake about z
//   Jiggle::on(*carBody).play(Jiggle::Kind::HOP, 0.5f, 0.4f);
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace Velorin::Kivuto {

class Jiggle : public engine::Component {
public:
    enum class Kind { WOBBLE, HOP, SQUASH, SPIN };

    // The node's jiggle, added the first time.
    static Jiggle& on(engine::Node& node);

    // amount: degrees (WOBBLE, SPIN), height in world units (HOP), relative stretch (SQUASH).
    // axis: the local axis of a wobble (0 x, 1 y, 2 z). delay: seconds at rest before it
    // starts (a wave along a row of cars).
    void play(Kind kind, float amount, float seconds, int axis = 2, float delay = 0.0f);
    bool isPlaying() const { return playing_; }
    Kind kind() const { return kind_; }

    void update() override;

private:
    void pose(float t);

    bool playing_ = false;
    Kind kind_ = Kind::WOBBLE;
    float amount_ = 0.0f, seconds_ = 0.0f, time_ = 0.0f;
    int axis_ = 2;
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1, 0, 0, 0};
    glm::vec3 restScale_{1.0f};
};

}  // namespace Velorin::Kivuto
