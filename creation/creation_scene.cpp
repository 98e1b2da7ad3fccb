#include "creation/creation_scene.h"

#include <string>

#include "composition/train_atlas.h"
#include "composition/train_sprite_frame.h"
#include "content/ui/creation_art.h"
#include "content/ui/creation_layout.h"
#include "content/ui/editor_art.h"
#include "content/ui/effect_art.h"
#include "content/ui/effect_layouts.h"
#include "content/ui/play_interface_art.h"
#include "creation/creation_controller.h"
#include "creation/creation_picture_painter.h"
#include "creation/creation_pictures.h"
#include "creation/list_drag_area.h"
#include "engine/app/app_registry.h"
#include "engine/render/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "miles/mile_controller.h"
#include "miles/miles_screen.h"
#include "presentation/effect1.h"
#include "shell/save_failure_notice.h"
#include "shell/scene_names.h"
#include "shell/stage_select_panel.h"

namespace Velorin::Kivuto {
namespace {

constexpr glm::vec4 kBackgroundColour{205 / 255.0f, 232 / 255.0f, 250 / 255.0f, 1.0f};
constexpr float kBackgroundHalfHeight = 375.0f;  // half the canvas: one world unit per canvas unit
constexpr glm::vec3 kBackgroundPlace{10000.0f, 0.0f, 0.0f};  // far from everything else
constexpr float kCarSpacing = 3.14f;
constexpr int kComposingRails = 24;  // each way from the middle: room for sixteen cars dragged aside

struct Art {
    std::shared_ptr<const engine::TextureAtlas> ui, effects, editor, train;
};

// The pictures, drawn once per run: whatever the loading cover before did not draw yet.
Art registerArt(engine::World& world) {
    Art art;
    auto* renderer = world.service<engine::Renderer>();
    if (!renderer) return art;
    CreationPictures pictures(world);
    while (pictures.step(*renderer)) {
    }
    const engine::TextureLibrary& lib = renderer->textures();
    art.effects = lib.atlas(kEffectAtlas);
    art.ui = lib.atlas(kCreationAtlas);
    art.editor = lib.atlas(kEditorAtlas);
    art.train = lib.atlas(kTrainAtlasName);
    return art;
}

engine::Camera* orthographic(engine::Node& n, float halfHeight) {
    auto* c = n.addComponent<engine::Camera>();
    c->orthographic = true;
    c->orthographicSize = halfHeight;
    c->nearClip = 0.1f;
    c->farClip = 60.0f;
    return c;
}

// A grid of tiles covering the screen wherever its one-cell slide takes it.
engine::Node* buildBackground(engine::Node& root, const Art& art) {
    engine::Node* place = root.addChild("Background");
    place->setPosition(kBackgroundPlace);
    engine::Node* eye = place->addChild("BackgroundCamera");
    eye->setLocalPosition({0.0f, 0.0f, -10.0f});
    engine::Camera* cam = orthographic(*eye, kBackgroundHalfHeight);
    cam->depth = -1.0f;
    cam->clearColor = kBackgroundColour;
    cam->cullingMask = kBackgroundLayer;
    engine::Node* grid = place->addChild("BackgroundGrid");
    for (int j = -1; j <= 2; ++j)
        for (int i = -2; i <= 5; ++i) {
            engine::Node* tile = grid->addChild("Tile");
            tile->setLocalPosition({static_cast<float>(i * kGridTile), static_cast<float>(j * kGridTile), 0.0f});
            auto* s = tile->addComponent<engine::Sprite>(art.ui, creationSpriteName(CreationSprite::Grid));
            s->pixelsPerUnit = 1.0f;
            s->pivot = {0.0f, 0.0f};
            s->layer = kBackgroundLayer;
        }
    return grid;
}

engine::Node* buildComposingArea(engine::Node& root, const Art& art, Effect1*& effect) {
    engine::Node* area = root.addChild("StageForCreate");
    engine::Node* rails = area->addChild("Rails");
    rails->setLocalPosition({0.0f, CreationController::kCreateTrainY + TrainSpriteFrame::kRailY, 0.5f});
    for (int i = -kComposingRails; i <= kComposingRails; ++i) {
        engine::Node* r = rails->addChild("Rail");
        r->setLocalPosition({static_cast<float>(i) * kCarSpacing, 0.0f, 0.0f});
        auto* s = r->addComponent<engine::Sprite>(art.editor, editorSpriteName(EditorSprite::Rail));
        s->pixelsPerUnit = TrainSpriteFrame::kPixelsPerUnit;
        s->pivot = {0.5f, 1.0f};
        s->sortingOrder = -1;
    }
    engine::Node* fx = buildEffect1(*area, art.effects);
    effect = fx ? fx->getComponent<Effect1>() : nullptr;
    return area;
}

engine::Node* buildListArea(engine::Node& root, CreationController* controller, engine::Node*& rails,
                            engine::Node*& trains) {
    engine::Node* area = root.addChild("StageForUserTrains");
    area->setLocalPosition({0.0f, CreationController::SELECT_TRAIN_SCROLL_INIT_Y, CreationController::kAreaZ});
    engine::Node* both = area->addChild("TrainsAndRails");
    rails = both->addChild("Rail2Ds");
    trains = both->addChild("Train2Ds");
    // Behind the trains and far taller than any list: a drag anywhere else scrolls.
    engine::Node* back = area->addChild("ListBackArea");
    back->addComponent<engine::BoxCollider>(glm::vec3(0.0f, -495.0f, 5.0f), glm::vec3(100.0f, 1000.0f, 0.1f));
    back->addComponent<ListDragArea>()->host = controller;
    return area;
}

}  // namespace

CreationController* buildCreationScene(engine::World& world, engine::Node& root) {
    const Art art = registerArt(world);
    const float trainScale = CreationController::kListTrainScale * CreationController::kListPictureScale;
    // A stored train's wheels stand on its row's rail: the train stands kListTrainRise over
    // the row, its pictures' rail line kRailY under the train, in a row squashed to 0.9.
    const float railTop = (CreationController::kListTrainRise + TrainSpriteFrame::kRailY * trainScale) /
                          CreationController::kListRowScaleY;
    registerEditorButtonTemplates(world.templates(), EditorTemplates{}.plusButton, EditorTemplates{}.minusButton);
    registerCreationTemplates(world.templates(), art.ui, railTop, trainScale);

    engine::Node* ctrlNode = root.addChild("CreationController");
    // Built switched off so that its creation step sees the layout.
    ctrlNode->setActive(false);
    auto* controller = ctrlNode->addComponent<CreationController>();

    CreationWorldNodes w;
    engine::Node* eye = root.addChild("Main Camera");
    eye->setPosition({0.0f, 0.0f, -10.0f});
    w.mainCamera = orthographic(*eye, CreationController::ZOOM_ORTH_SIZE.x);
    w.mainCamera->clear = engine::Camera::Clear::DepthOnly;
    w.mainCamera->cullingMask = ~kBackgroundLayer;
    w.backgroundGrid = buildBackground(root, art);
    w.stageForCreate = buildComposingArea(root, art, w.effect1);
    w.stageForUserTrains = buildListArea(root, controller, w.rail2Ds, w.train2Ds);
    w.trainAtlas = art.train;
    w.uiAtlas = art.ui;

    const CreationLayout layout = buildCreationLayout(root);
    // The stage dialog's paging sees its first showing only when the dialog first opens.
    layout.stage.panel->node()->setActive(false);
    layout.stage.panel->node()->addComponent<StageSelectPanel>()->bind(layout.stage);
    for (int i = 0; i < kStageCount; ++i)
        if (engine::Button* b = layout.stage.stageButtons[static_cast<std::size_t>(i)]) {
            const std::string id = StageSelectPanel::stageId(i + 1);
            b->onClick.add([controller, id] { controller->actionPanelSelectStageSelect(id); });
        }
    if (layout.subPanelSelectTrain) layout.subPanelSelectTrain->node()->setActive(false);

    // The miles screen over the panels, under the input blocker, the bursts and the cover.
    controller->bindWorld(w);
    const int before = layout.root->childCount();
    MileController* mile = buildMilesScreen(*layout.root, world, *controller);
    const int under = layout.interruptInput ? layout.interruptInput->siblingIndex() : before;
    for (int i = before; i < layout.root->childCount(); ++i) layout.root->child(i)->setSiblingIndex(under + (i - before));
    engine::Ref<MileController> miles = mile;
    controller->isGiveMile = [miles](bool isTest) { return miles && miles->isGiveMile(isTest); };
    if (layout.listCollection)
        layout.listCollection->onClick.add([miles] {
            if (miles) miles->actionTrainCollectionOpen2();
        });

    // Last on the canvas: the picture that a save failed shows over everything.
    engine::Node* notice = layout.root->addChild("SaveFailureNotice");
    engine::RectTransform::of(notice)->stretch();
    notice->addComponent<SaveFailureNotice>()->sprite = playSprite(PlaySprite::SaveFailed);

    controller->bind(layout, w);
    ctrlNode->setActive(true);
    return controller;
}

void registerCreationScene(engine::AppRegistry& registry) {
    registry.addScene(SceneName::Creation, [](engine::World& w, engine::Node& root) { buildCreationScene(w, root); });
    // The loading cover before the first visit draws the scene's pictures a slice a frame.
    registry.addSetup([](engine::World& w, const engine::AppOptions&) { provideCreationPictures(w); });
}

void provideCreationPictures(engine::World& world) {
    auto* painter = world.persistentRoot().addChild("CreationPictures")->addComponent<CreationPicturePainter>();
    world.provide<ScenePreparer>(painter);
}

}  // namespace Velorin::Kivuto
