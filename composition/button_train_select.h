// One car button of the car chooser: the car's picture from the train atlas and, on a rear
// car's button, the mark of a train not chosen yet. Choosing any car of a train clears it.
//
//   auto* b = node->addComponent<ButtonTrainSelect>();
//   b->host = controller;
//   b->SetUp("Type12", WagonType::REAR);
#pragma once
#include <string>

#include "composition/train_piece_types.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Velorin::Kivuto {

class TrainEditorHost;

class ButtonTrainSelect : public engine::Component {
public:
    static constexpr const char* kImageName = "TrainImage";  // the picture's child, if any
    static constexpr const char* kNewMarkName = "IconNew";

    std::string trainId;
    WagonType wagonType = WagonType::MIDDLE;
    engine::Image* trainImage = nullptr;
    engine::Node* IconNewGO = nullptr;
    TrainEditorHost* host = nullptr;

    void SetUp(const std::string& _trainId, WagonType _wagonType);
    void Select();

    void awake() override;
    void onEnable() override;

private:
    void showNewMark();
};

}  // namespace Velorin::Kivuto
