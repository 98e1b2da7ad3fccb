// The train editor hosted for looking at it and measuring it, the way the creation scene
// hosts it: an orthographic world camera on the editor's plane, a rail under the composing
// train, a canvas with the three button layers and the plus and minus button templates
// (pictures from editorArt()). Pressing a plus button couples the car named by
// nextCar(). The gallery tool, the benchmarks and the tests use it.
//
//   EditorPreview preview(world, trainAtlas(renderer, sources), kTrainAtlasName, {1334, 750});
//   preview.start("Type201", WagonType::LEAD);
//   preview.nextCar("Type201", WagonType::REAR);
//   preview.train()->GetLeadConnecter()->connecterPlusButton->Select();
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "composition/train_editor_host.h"
#include "composition/user_train.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace engine {
class CanvasGroup;
}

namespace Velorin::Kivuto {

class EditorPreview : public TrainEditorHost {
public:
    static constexpr float kTrainY = 0.45f;  // the composing train above the area's centre

    // atlasName: the train atlas's name among the renderer's textures (for canvas images).
    EditorPreview(engine::World& world, std::shared_ptr<const engine::TextureAtlas> atlas, std::string atlasName,
                  glm::ivec2 screen, float orthographicSize = 3.0f);

    Train2D* start(const std::string& trainId, WagonType type);
    void nextCar(std::string trainId, WagonType type) {
        nextId_ = std::move(trainId);
        nextType_ = type;
    }
    // A stored train shown as in the train list (scaled 0.9), its front coupler at (x, y).
    Train2D* showRecord(const UserTrain& record, float x, float y);
    Train2D* train() const;
    engine::Camera& camera() { return *camera_; }
    // The button and rail pictures; canvas images find them once added to the renderer's
    // textures as kEditorAtlas.
    std::shared_ptr<const engine::TextureAtlas> editorArt() const { return editorArt_; }
    engine::Canvas& canvas() { return *canvas_; }
    bool creatingUIShown() const;

    // --- TrainEditorHost ----------------------------------------------------------------
    const EditorTemplates& editorTemplates() const override { return templates_; }
    std::shared_ptr<const engine::TextureAtlas> trainAtlas() const override { return atlas_; }
    std::string_view trainAtlasName() const override { return atlasName_; }
    engine::Node* UI_RelatedSpriteForCreate() override { return createLayer_; }
    engine::Node* UI_RelatedSpriteForSelect() override { return selectLayer_; }
    engine::Node* UI_RelatedSpriteForEdit() override { return editLayer_; }
    glm::vec2 GetCanvasPosition(const glm::vec3& worldPosition) override;
    void showCreatingUI() override;
    void hideCreatingUI() override;
    void AddWagon(Connecter2D* connecter2D, bool btnPosXIsPositive) override;
    void RemoveWagon(Wagon2D* wagon2D) override;
    void actionSubPanelSelectTrainSelect(const std::string&, WagonType) override {}
    void actionPanelSelectTrainsSelectTrain(Train2D*) override {}
    void upperTrain(Train2D*) override {}
    void lowerTrain(Train2D*) override {}
    void deleteTrain(Train2D*) override {}
    void BeginDrag(glm::vec2, Train2D*) override {}
    void Drag(glm::vec2) override {}
    void EndDrag(glm::vec2) override {}
    void PointerDown(glm::vec2) override {}
    void PointerUp(glm::vec2) override {}

private:
    engine::World& world_;
    std::shared_ptr<const engine::TextureAtlas> atlas_;
    std::shared_ptr<const engine::TextureAtlas> editorArt_;
    std::string atlasName_;
    EditorTemplates templates_;
    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::Node* stage_ = nullptr;
    engine::Node* createLayer_ = nullptr;
    engine::Node* selectLayer_ = nullptr;
    engine::Node* editLayer_ = nullptr;
    engine::CanvasGroup* createGroup_ = nullptr;
    engine::Ref<Train2D> train_;
    std::string nextId_ = "Type12";
    WagonType nextType_ = WagonType::MIDDLE;
};

}  // namespace Velorin::Kivuto
