// A stand-in for the creation scene's controller: three button layers on a canvas, canvas
// points 100 units per world unit from the world origin, and a log of every call the
// editor makes on it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "composition/train_editor_host.h"
#include "engine/core/node.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Velorin::Kivuto::testing {

// Requests are recorded and not carried out: adding or removing a car here leaves the train as it
// was, so a test sees exactly what a button asked for. The scene owns the layer nodes, and the
// pointers here are valid only as long as it keeps them.
struct EditorStandIn : TrainEditorHost {
    static constexpr float kCanvasPerWorld = 100.0f;

    EditorTemplates templates;
    // Null unless a test sets it, so tests compare picture names and not drawn images.
    std::shared_ptr<const engine::TextureAtlas> atlas;
    engine::Node* createLayer = nullptr;
    engine::Node* selectLayer = nullptr;
    engine::Node* editLayer = nullptr;

    bool creatingUIShown = true;
    int showCalls = 0, hideCalls = 0;
    std::vector<std::string> calls;  // "AddWagon right", "BeginDrag", ...
    // Filled by the add calls alone, so its indexes do not match those of the full log. The same
    // goes for the removed cars.
    std::vector<Connecter2D*> addTargets;
    std::vector<Wagon2D*> removed;
    // Drag moves, drag ends and pointer calls come without a train and add nothing here.
    std::vector<Train2D*> trains;  // of the select, edit and drag calls, in order

    explicit EditorStandIn(engine::Node& sceneRoot) {
        engine::Node* canvas = sceneRoot.addChild("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto layer = [&](const char* name) {
            engine::Node* n = canvas->addChild(name);
            // Stretched over the whole canvas, so that positions in a layer are measured as on the
            // canvas itself.
            engine::RectTransform::of(n)->stretch();
            return n;
        };
        createLayer = layer("UI_RelatedSpriteForCreate");
        selectLayer = layer("UI_RelatedSpriteForSelect");
        editLayer = layer("UI_RelatedSpriteForEdit");
    }

    const EditorTemplates& editorTemplates() const override { return templates; }
    std::shared_ptr<const engine::TextureAtlas> trainAtlas() const override { return atlas; }
    std::string_view trainAtlasName() const override { return "TrainAtlas"; }
    engine::Node* UI_RelatedSpriteForCreate() override { return createLayer; }
    engine::Node* UI_RelatedSpriteForSelect() override { return selectLayer; }
    engine::Node* UI_RelatedSpriteForEdit() override { return editLayer; }

    // Scales x and y and drops z, without a camera: (-0.43, 0.45, 0) gives (-43, 45) whatever the
    // screen size.
    glm::vec2 GetCanvasPosition(const glm::vec3& p) override { return glm::vec2(p) * kCanvasPerWorld; }
    void showCreatingUI() override {
        ++showCalls;
        // Only the flag and the count change. The layer node itself stays active, so buttons can
        // still be pressed while the flag says hidden.
        creatingUIShown = true;
    }
    void hideCreatingUI() override {
        ++hideCalls;
        creatingUIShown = false;
    }

    void AddWagon(Connecter2D* c, bool right) override {
        calls.push_back(right ? "AddWagon right" : "AddWagon left");
        addTargets.push_back(c);
    }
    void RemoveWagon(Wagon2D* w) override {
        calls.push_back("RemoveWagon");
        removed.push_back(w);
    }
    void actionSubPanelSelectTrainSelect(const std::string& id, WagonType type) override {
        // The type is logged as its number, so a middle car of Type12 reads "choose Type12 1".
        calls.push_back("choose " + id + " " + std::to_string(static_cast<int>(type)));
    }
    void actionPanelSelectTrainsSelectTrain(Train2D* t) override { log("select", t); }
    void upperTrain(Train2D* t) override { log("upper", t); }
    void lowerTrain(Train2D* t) override { log("lower", t); }
    void deleteTrain(Train2D* t) override { log("delete", t); }
    void BeginDrag(glm::vec2, Train2D* t) override { log("BeginDrag", t); }
    void Drag(glm::vec2) override { calls.push_back("Drag"); }
    void EndDrag(glm::vec2) override { calls.push_back("EndDrag"); }
    void PointerDown(glm::vec2) override { calls.push_back("PointerDown"); }
    void PointerUp(glm::vec2) override { calls.push_back("PointerUp"); }

private:
    // Keeps name and train in step for the calls that carry a train.
    void log(const char* what, Train2D* t) {
        calls.push_back(what);
        trains.push_back(t);
    }
};

}  // namespace Velorin::Kivuto::testing
