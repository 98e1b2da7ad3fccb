/*
 * Builds a small editor scene and answers the host calls a train makes. The constructor sets up
 * button templates, camera, rails and canvas layers; start and showRecord then put trains on the
 * stage with this object as their host. AddWagon and RemoveWagon act on the train last made by
 * start, not on trains shown from records.
 */
#include "composition/editor_preview.h"

#include "composition/train_2d.h"
#include "composition/train_edit_button.h"
#include "composition/train_select_button.h"
#include "composition/train_sprite_frame.h"
#include "content/ui/editor_art.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto {
namespace {

engine::Node* layer(engine::Node& canvas, const char* name) {
    engine::Node* n = canvas.addChild(name);
    engine::RectTransform::of(n)->stretch();
    return n;
}

}  // namespace

EditorPreview::EditorPreview(engine::World& world, std::shared_ptr<const engine::TextureAtlas> atlas,
                             std::string atlasName, glm::ivec2 screen, float orthographicSize)
    : world_(world), atlas_(std::move(atlas)), atlasName_(std::move(atlasName)) {
    // Done before any train is built, because the pieces instantiate their buttons by the names
    // held in templates_.
    registerEditorButtonTemplates(world.templates(), templates_.plusButton, templates_.minusButton);
    engine::Node& root = world.sceneRoot();

    engine::Node* eye = root.addChild("EditorCamera");
    eye->setPosition({0.0f, 0.0f, -10.0f});
    camera_ = eye->addComponent<engine::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = orthographicSize;
    // From z -10 the trains at z 0 are 10 units away and the rails at z 0.5 are 10.5, both well
    // between the clip planes.
    camera_->nearClip = 0.1f;
    camera_->farClip = 50.0f;
    camera_->clearColor = {0.80f, 0.91f, 0.98f, 1.0f};
    camera_->setScreenSize(screen.x, screen.y);

    stage_ = root.addChild("StageForCreate");
    // Rails across the whole view, their tops where the cars' wheels stand.
    engine::Node* rails = stage_->addChild("Rails");
    rails->setLocalPosition({0.0f, kTrainY + TrainSpriteFrame::kRailY, 0.5f});
    editorArt_ = buildEditorAtlas(TrainSpriteFrame::kPixelsPerUnit);
    // Seventeen pieces 3.14 apart, with origins from -25.12 to 25.12.
    for (int i = -8; i <= 8; ++i) {
        engine::Node* r = rails->addChild("Rail");
        r->setLocalPosition({i * 3.14f, 0.0f, 0.0f});
        auto* s = r->addComponent<engine::Sprite>(editorArt_, editorSpriteName(EditorSprite::Rail));
        s->pixelsPerUnit = TrainSpriteFrame::kPixelsPerUnit;
        s->pivot = {0.5f, 1.0f};
        // Below the couplers' sorting order of 0, so the rails are drawn behind them.
        s->sortingOrder = -1;
    }

    engine::Node* canvasNode = root.addChild("Canvas");
    canvas_ = canvasNode->addComponent<engine::Canvas>();
    // Must match the camera's screen size, because GetCanvasPosition feeds the camera's screen
    // point straight to the canvas.
    canvas_->setScreenSize(glm::vec2(screen));
    createLayer_ = layer(*canvasNode, "UI_RelatedSpriteForCreate");
    createGroup_ = createLayer_->addComponent<engine::CanvasGroup>();
    selectLayer_ = layer(*canvasNode, "UI_RelatedSpriteForSelect");
    editLayer_ = layer(*canvasNode, "UI_RelatedSpriteForEdit");
}

Train2D* EditorPreview::start(const std::string& trainId, WagonType type) {
    engine::Node* n = stage_->addChild("Train2D");
    n->setLocalPosition({0.0f, kTrainY, 0.0f});
    auto* t = n->addComponent<Train2D>();
    // The host has to be set before Create, which takes template names and the pieces' button
    // layer from it.
    t->host = this;
    t->Create(trainId, type);
    train_ = t;
    return t;
}

Train2D* EditorPreview::showRecord(const UserTrain& record, float x, float y) {
    engine::Node* n = stage_->addChild("Train2D");
    n->setLocalPosition({x, y, 0.0f});
    n->setLocalScale(glm::vec3(0.9f));
    auto* t = n->addComponent<Train2D>();
    t->host = this;
    TrainSelectButton* tsb = nullptr;
    TrainEditButton* teb = nullptr;
    Connecter2D* rear = nullptr;
    // The call hands back its two buttons and the rear coupler by reference; the preview has no
    // use for them.
    t->CreateTrainFromUserTrainData(record, tsb, teb, rear);
    return t;
}

Train2D* EditorPreview::train() const { return train_.get(); }

glm::vec2 EditorPreview::GetCanvasPosition(const glm::vec3& worldPosition) {
    const glm::vec3 s = camera_->worldToScreen(worldPosition);
    return canvas_->screenToCanvas({s.x, s.y});
}

bool EditorPreview::creatingUIShown() const { return createGroup_->alpha > 0.0f; }

void EditorPreview::showCreatingUI() {
    // All three values change together: creatingUIShown looks at alpha alone, so it answers for
    // the other two as well.
    createGroup_->alpha = 1.0f;
    createGroup_->interactable = true;
    createGroup_->blocksRaycasts = true;
}

void EditorPreview::hideCreatingUI() {
    createGroup_->alpha = 0.0f;
    createGroup_->interactable = false;
    createGroup_->blocksRaycasts = false;
}

void EditorPreview::AddWagon(Connecter2D* connecter2D, bool btnPosXIsPositive) {
    // The next car stays set after a press, so repeated presses couple the same car until nextCar
    // names another.
    if (Train2D* t = train()) t->AddWagon(connecter2D, nextId_, nextType_, btnPosXIsPositive);
}

void EditorPreview::RemoveWagon(Wagon2D* wagon2D) {
    if (Train2D* t = train()) t->RemoveWagon(wagon2D);
}

}  // namespace Velorin::Kivuto
