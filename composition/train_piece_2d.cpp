/*
 * Slides a train piece along its train and runs the hiding, showing and glowing of its picture.
 * Move() starts a Run whose tween pushes the node along in small differences, and finishMove()
 * later books the whole offset into localPosX. The count pendingMoves_ and the target settled_ tie
 * overlapping moves together, so settledPosX() can answer before they end. Atlas and template
 * names are reached through the parent node, so a piece has to hang under its train before host()
 * gives anything.
 */
#include "composition/train_piece_2d.h"

#include <algorithm>

#include "composition/editor_tweens.h"
#include "composition/train_2d.h"
#include "composition/train_editor_host.h"
#include "composition/train_sprite_frame.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"

namespace Velorin::Kivuto {

// One move under way: how far it goes and how far it has taken the shown place so far.
// Moves of one piece add up, so overlapping moves all arrive.
struct TrainPiece2D::Run {
    float offset = 0.0f;
    float applied = 0.0f;
    engine::Sequence sequence;
};

float TrainPiece2D::shownPosX() const { return node() ? node()->localPosition().x : localPosX; }

void TrainPiece2D::setShownPosX(float x) {
    if (engine::Node* n = node()) n->setLocalPosition({x, 0.0f, 0.0f});
}

void TrainPiece2D::SetLocalPos(float localPos) {
    // Killing the moves first keeps a tween from sliding the piece off localPos again, and the
    // zeroed count makes settledPosX() read localPosX.
    stopMoves();
    localPosX = localPos;
    setShownPosX(localPos);
    SetButtonPosition();
}

void TrainPiece2D::Move(float offset, MoveType moveType, bool connectLR, int boundDirectionOnOffsetZero) {
    // Has to come before the count goes up, because settledPosX() returns localPosX only while
    // nothing is pending. From rest at 0, moves of 2 and then 3 make settled_ 2, then 5.
    settled_ = settledPosX() + offset;
    ++pendingMoves_;
    auto run = std::make_shared<Run>();
    run->offset = offset;
    engine::TweenManager* tweens = editorTweens(*this);
    if (!tweens || !node()) {
        onMoveStart();
        setShownPosX(shownPosX() + offset);
        finishMove(*run);
        return;
    }
    // Each step takes this move's displacement to a value; the shown place follows by the
    // difference, leaving other moves of the piece untouched.
    auto step = [this, tweens, run](float to, float seconds) {
        return tweens
            ->to<float>([run] { return run->applied; },
                        [this, run](float v) {
                            // With 1.0 already applied and v at 1.5, the piece moves by 0.5 from
                            // wherever other moves have put it.
                            setShownPosX(shownPosX() + (v - run->applied));
                            run->applied = v;
                        },
                        to, seconds)
            .setEase(engine::Ease::Linear);
    };
    engine::Sequence s = tweens->sequence();
    switch (moveType) {
        case MoveType::BOUND: {
            // 0.3 + 0.2 + 0.3 makes 0.8 seconds, as long as the other move types take; connectLR
            // stretches the whole to 2.5.
            const float settle = connectLR ? 2.0f : 0.3f;
            // An offset of -3 overshoots to -3.6, holds there, then settles at -3.
            float over = offset * 1.2f, back = offset;
            if (offset == 0.0f) {
                // A bump to one side and back, for the part of the train that stays put.
                const float bump = boundDirectionOnOffsetZero == -1 ? -0.2f : boundDirectionOnOffsetZero == 1 ? 0.2f : 0.0f;
                over = bump;
                back = 0.0f;
            }
            s.append(step(over, 0.3f)).appendInterval(0.2f).append(step(back, settle)).setEase(engine::Ease::InOutSine);
            break;
        }
        case MoveType::SMOOTH: s.append(step(offset, 0.8f)).setEase(engine::Ease::OutCubic); break;
        // The jump takes no time, but the wait keeps the move pending, so localPosX follows only
        // after 0.8 seconds, as in a SMOOTH move.
        case MoveType::IMMEDIATELY: s.append(step(offset, 0.0f)).appendInterval(0.8f); break;
    }
    Run* r = run.get();
    s.setTarget(node()).onStart([this] { onMoveStart(); }).onComplete([this, r] { finishMove(*r); });
    run->sequence = s;
    runs_.push_back(std::move(run));
    s.play();
}

void TrainPiece2D::finishMove(Run& run) {
    // The last move to end gives exactly the place settledPosX() promised.
    localPosX = --pendingMoves_ > 0 ? localPosX + run.offset : settled_;
    // Clears the rounding left by the small tween steps. While other moves still run, the shown
    // place is left to them.
    if (pendingMoves_ == 0) setShownPosX(localPosX);
    // A move made without tweens was never put in runs_, so the search may find nothing. Erasing
    // can free run, so it is not used after this.
    auto it = std::find_if(runs_.begin(), runs_.end(), [&](const auto& p) { return p.get() == &run; });
    if (it != runs_.end()) runs_.erase(it);
    SetButtonPosition();
}

void TrainPiece2D::stopMoves() {
    for (auto& run : runs_) run->sequence.kill();
    runs_.clear();
    pendingMoves_ = 0;
}

void TrainPiece2D::onDestroy() {
    // The tween callbacks hold a plain pointer to this piece, so they must not outlive it.
    for (auto& run : runs_) run->sequence.kill();
    runs_.clear();
    appearing_.kill();
}

engine::Sprite* TrainPiece2D::sprite() const { return node() ? node()->getComponent<engine::Sprite>() : nullptr; }

void TrainPiece2D::placeOnTrain(engine::Node* parent, float localPos, std::string EditorTemplates::*templateName) {
    engine::Node* n = node();
    // The parent is set before the name, since host() is looked up through it.
    if (parent && n->parent() != parent) n->setParent(parent, false);
    if (TrainEditorHost* h = host()) n->setName(h->editorTemplates().*templateName);
    n->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    n->setLocalScale(glm::vec3(1.0f));
    localPosX = localPos;
    setShownPosX(localPos);
}

void TrainPiece2D::addSpriteIfMissing(int sortingOrder) {
    engine::Node* n = node();
    // A picture that came with the template keeps its own pivot, scale and sorting order.
    if (n->getComponent<engine::Sprite>()) return;
    auto* s = n->addComponent<engine::Sprite>();
    s->pixelsPerUnit = TrainSpriteFrame::kPixelsPerUnit;
    s->pivot = TrainSpriteFrame::pivot();
    s->sortingOrder = sortingOrder;
}

void TrainPiece2D::showPicture(const std::string& name) {
    engine::Sprite* s = sprite();
    if (!s) return;
    if (TrainEditorHost* h = host()) s->atlas = h->trainAtlas();
    s->spriteName = name;
}

void TrainPiece2D::setSpriteAlpha(float a) {
    // Writes the whole colour, so any tint is replaced by plain white at this alpha.
    if (engine::Sprite* s = sprite()) s->color = {1.0f, 1.0f, 1.0f, a};
}

void TrainPiece2D::HideSprite() { setSpriteAlpha(0.0f); }
void TrainPiece2D::ShowSprite() { setSpriteAlpha(1.0f); }

void TrainPiece2D::endGlow() {
    if (engine::Sprite* s = sprite()) {
        s->brightness = 1.0f;
        s->outlineWidth = 0.0f;
    }
}

void TrainPiece2D::appear(float showAfter, float glowSeconds, float cueAt, std::function<void()> cue) {
    appearing_.kill();
    // An appear cut short would otherwise leave its half-faded brightness and outline behind.
    endGlow();
    engine::Sprite* s = sprite();
    const bool glow = glowSeconds > 0.0f && s;
    if (glow) {
        s->brightness = kGlowBrightness;
        s->outlineWidth = kGlowOutline;
    }
    HideSprite();
    engine::TweenManager* tweens = editorTweens(*this);
    if (!tweens || !node()) {
        if (cue) cue();
        ShowSprite();
        endGlow();
        return;
    }
    engine::Sequence q = tweens->sequence();
    // With showAfter 0.5 and glowSeconds 0.6, the picture shows at 0.5 and is back to normal at
    // 1.1. cueAt counts from the start of the sequence, not from the showing.
    q.appendInterval(showAfter).appendCallback([this] { ShowSprite(); });
    if (glow) {
        q.append(tweens->to<float>([s] { return s->brightness; }, [s](float v) { s->brightness = v; }, 1.0f, glowSeconds));
        q.join(tweens->to<float>([s] { return s->outlineWidth; }, [s](float v) { s->outlineWidth = v; }, 0.0f, glowSeconds));
        q.appendCallback([this] { endGlow(); });
    }
    if (cue) q.insertCallback(cueAt, std::move(cue));
    q.setTarget(node()).play();
    appearing_ = q;
}

Train2D* TrainPiece2D::train() const {
    engine::Node* n = node();
    return n && n->parent() ? n->parent()->getComponent<Train2D>() : nullptr;
}

TrainEditorHost* TrainPiece2D::host() const {
    Train2D* t = train();
    return t ? t->host : nullptr;
}

}  // namespace Velorin::Kivuto
