// The opening nose of the trains that couple front to front: two cover halves that swing
// aside and back by a table per model.
#pragma once
#include "content/models/model_hooks.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class Shinkansen : public engine::Component, public NoseOpening {
public:
    enum class Type { T201 = 0, T202, T203, T204, T205, T206, T207, T208, T209, T210 };

    // How a half sits at an opening val: its turn about the vertical axis (degrees, the
    // right half's; the left turns the other way) and its local place (the left half's x
    // is the negative of the right's).
    struct Pose {
        float degrees;
        float x;
        float z;
    };
    static Pose poseFor(Type type, float val);
    // A car model's nose as the track shows it: the closed end piece in place, the halves
    // opened when the car's coupling end is shown open. Cars without a nose are left alone.
    static void setUpOnTrack(engine::Node& carModel, bool open);

    engine::Ref<engine::Node> t_left;
    engine::Ref<engine::Node> t_right;
    Type type = Type::T201;
    engine::Ref<engine::Node> withConnectionBody;
    engine::Ref<engine::Node> noConnectionBody;
    bool testMode = false;
    float testState = 0.0f;

    float state() const override { return state_; }
    void setState(float val) override {
        state_ = val;
        applyState(val);
    }
    void applyState(float val);
    void Open() { applyState(1.0f); }
    void update() override;

private:
    float state_ = 0.0f;
};

}  // namespace Velorin::Kivuto
