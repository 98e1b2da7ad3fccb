// What a car and a coupler of the editor share: a recorded place along the train, the
// picture, the move animation and the glow of the appear animations.
//
// A piece has a shown place (its node's local x) and a recorded one (localPosX). SetLocalPos
// sets both; a move slides the shown place at once and adds to the recorded one only when
// it ends. settledPosX() is where the piece comes to rest once the moves under way end, so
// a train can be recorded while it still bounces.
//
//   piece->Move(-3.14f, MoveType::BOUND, false, -1);
//   piece->settledPosX();   // already the new place
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composition/train_piece_types.h"
#include "engine/core/component.h"
#include "engine/tween/sequence.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Velorin::Kivuto {

class Train2D;
class TrainEditorHost;
struct EditorTemplates;

class TrainPiece2D : public engine::Component {
public:
    // Brightness and outline width at the start of a glow (they fade to 1 and 0).
    static constexpr float kGlowBrightness = 5.0f;
    static constexpr float kGlowOutline = 1.0f;

    float localPosX = 0.0f;  // recorded x

    float shownPosX() const;
    float settledPosX() const { return pendingMoves_ > 0 ? settled_ : localPosX; }
    // Shown and recorded place at once; moves under way stop where they are.
    void SetLocalPos(float localPos);
    // Slides the piece by offset (see the move kinds); connectLR lengthens the settle of a
    // bound, boundDirectionOnOffsetZero (-1, +1) bumps it left or right when offset is 0.
    void Move(float offset, MoveType moveType, bool connectLR = false, int boundDirectionOnOffsetZero = 0);
    bool isMoving() const { return pendingMoves_ > 0; }

    void HideSprite();
    void ShowSprite();
    engine::Sprite* sprite() const;

    // The train the piece belongs to (its parent) and that train's host.
    Train2D* train() const;
    TrainEditorHost* host() const;
    // Keeps the piece's plus or minus button over it.
    virtual void SetButtonPosition() = 0;

    void onDestroy() override;

protected:
    // Called when a move animation starts (a car hides the button layer).
    virtual void onMoveStart() {}
    // Hidden now; shown after showAfter seconds. With glowSeconds > 0 the picture flashes
    // (kGlowBrightness, kGlowOutline) and fades back to normal over glowSeconds once shown;
    // cue, when given, runs cueAt seconds in.
    void appear(float showAfter, float glowSeconds, float cueAt = 0.0f, std::function<void()> cue = {});
    void setShownPosX(float x);
    // Onto the train node (when given) under the template's name, unturned and unscaled, at
    // localPos both shown and recorded.
    void placeOnTrain(engine::Node* parent, float localPos, std::string EditorTemplates::*templateName);
    // A picture in the train frame at this sorting order, where the node's template brought none.
    void addSpriteIfMissing(int sortingOrder);
    // The picture shown, from the host's train atlas.
    void showPicture(const std::string& name);
    void setSpriteAlpha(float a);
    void endGlow();

private:
    struct Run;
    void finishMove(Run& run);
    void stopMoves();

    float settled_ = 0.0f;  // where the moves under way end
    int pendingMoves_ = 0;
    std::vector<std::shared_ptr<Run>> runs_;
    engine::Sequence appearing_;
};

}  // namespace Velorin::Kivuto
