// Tells the player once per run that what they played is not being kept: when the first
// save of the run fails (a full disk, a read-only or missing data folder, another copy of
// the game holding it), a picture appears at the top of the screen for a few seconds; a tap
// takes it away. Whichever scene shows it first tells it; later scenes stay quiet.
//
//   auto* notice = canvas->addChild("SaveFailureNotice")->addComponent<SaveFailureNotice>();
//   notice->sprite = playSprite(PlaySprite::SaveFailed);
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Node;
}

namespace Velorin::Kivuto {

class SaveFailureNotice : public engine::Component {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kSize = 150.0f;  // canvas units

    std::string sprite;  // the picture, by sprite name

    void update() override;
    // The picture while it is up; none before and after.
    engine::Node* picture() const { return picture_.get(); }
    void hide();

private:
    void show();
    engine::Ref<engine::Node> picture_;
};

}  // namespace Velorin::Kivuto
