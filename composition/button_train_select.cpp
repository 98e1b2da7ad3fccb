/*
 * Ties one car button to its picture, its press and its new mark: awake finds or adds the parts,
 * SetUp fills in the car, and Select tells the host before clearing the train's new flag.
 */
#include "composition/button_train_select.h"

#include "composition/train_editor_host.h"
#include "composition/train_layout.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/define.h"

namespace Velorin::Kivuto {

void ButtonTrainSelect::awake() {
    if (!trainImage) {
        engine::Node* pic = node()->find(kImageName);
        // Without a picture child the button's own image is used; a child that has no Image leaves
        // trainImage null, and SetUp then skips the picture.
        trainImage = pic ? pic->getComponent<engine::Image>() : node()->getComponent<engine::Image>();
    }
    if (!IconNewGO) IconNewGO = node()->find(kNewMarkName);
    auto* b = node()->getComponent<engine::Button>();
    if (!b) b = node()->addComponent<engine::Button>();
    b->onClick.add([this] { Select(); });
}

void ButtonTrainSelect::SetUp(const std::string& _trainId, WagonType _wagonType) {
    trainId = _trainId;
    wagonType = _wagonType;
    if (trainImage) {
        const std::string name = TrainLayout::wagonSpriteName(trainId, wagonType, false);
        trainImage->sprite = host && !host->trainAtlasName().empty() ? std::string(host->trainAtlasName()) + "/" + name : name;
    }
    if (node()->activeInHierarchy()) showNewMark();
}

void ButtonTrainSelect::onEnable() { showNewMark(); }

void ButtonTrainSelect::showNewMark() {
    if (wagonType == WagonType::REAR && IconNewGO && !trainId.empty()) IconNewGO->setActive(Define::GetIsNewTrain(trainId));
}

void ButtonTrainSelect::Select() {
    if (host) host->actionSubPanelSelectTrainSelect(trainId, wagonType);
    // Only the stored flag changes here; the mark itself follows at the next enable or SetUp.
    Define::SetNewTrain(trainId, false);
}

}  // namespace Velorin::Kivuto
