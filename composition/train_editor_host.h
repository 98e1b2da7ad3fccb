// What the train editor needs from the scene that hosts it (the creation scene's
// controller): templates for its pieces and buttons, the car pictures, the button layers,
// the world-to-canvas conversion, and the operations its buttons and drags lead to.
// The host outlives every train it makes (both live in the same scene).
//
//   class CreationController : public ..., public TrainEditorHost { ... };
//   train->host = this;  train->Create("Type12", WagonType::LEAD);
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "composition/train_piece_types.h"

namespace engine {
class Node;
class TextureAtlas;
}  // namespace engine

namespace Velorin::Kivuto {

class Connecter2D;
class Train2D;
class Wagon2D;

// Names of the templates the editor instantiates; a name no template has gives a bare node
// that the editor fills itself.
struct EditorTemplates {
    std::string wagon = "Wagon2D";
    std::string connecter = "Connecter2D";
    std::string plusButton = "ConnecterPlusButton";
    std::string minusButton = "WagonMinusButton";
    std::string selectButton = "TrainSelectButton";
    std::string editButton = "TrainEditButton";
};

class TrainEditorHost {
public:
    virtual ~TrainEditorHost() = default;

    // --- what the pieces are made of -------------------------------------------------
    virtual const EditorTemplates& editorTemplates() const = 0;
    // The car and coupler pictures ("Type12_01", "Coupler_02LR"); none yet: pieces show nothing.
    virtual std::shared_ptr<const engine::TextureAtlas> trainAtlas() const = 0;
    // The name the atlas has among the renderer's textures, for canvas images.
    virtual std::string_view trainAtlasName() const = 0;
    // The canvas layers that hold the plus/minus, select and edit buttons.
    virtual engine::Node* UI_RelatedSpriteForCreate() = 0;
    virtual engine::Node* UI_RelatedSpriteForSelect() = 0;
    virtual engine::Node* UI_RelatedSpriteForEdit() = 0;

    // --- placement and the button layer ------------------------------------------------
    // A world point as a local point of the canvas (world camera, then interface camera).
    virtual glm::vec2 GetCanvasPosition(const glm::vec3& worldPosition) = 0;
    virtual void showCreatingUI() = 0;
    virtual void hideCreatingUI() = 0;

    // --- what the controls lead to ------------------------------------------------------
    virtual void AddWagon(Connecter2D* connecter2D, bool btnPosXIsPositive) = 0;
    virtual void RemoveWagon(Wagon2D* wagon2D) = 0;
    virtual void actionSubPanelSelectTrainSelect(const std::string& trainId, WagonType wagonType) = 0;
    virtual void actionPanelSelectTrainsSelectTrain(Train2D* train) = 0;
    virtual void upperTrain(Train2D* train) = 0;
    virtual void lowerTrain(Train2D* train) = 0;
    virtual void deleteTrain(Train2D* train) = 0;
    // Screen positions in pixels; a drag that starts on no train passes none.
    virtual void BeginDrag(glm::vec2 screenPos, Train2D* beginDragTrain) = 0;
    virtual void Drag(glm::vec2 screenPos) = 0;
    virtual void EndDrag(glm::vec2 screenPos) = 0;
    virtual void PointerDown(glm::vec2 screenPos) = 0;
    virtual void PointerUp(glm::vec2 screenPos) = 0;
};

}  // namespace Velorin::Kivuto
