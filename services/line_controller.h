// The title's sharing panel: its buttons are bound to these actions.
#pragma once
#include "engine/core/component.h"

namespace Velorin::Helper::Line {

class LineController : public engine::Component {
public:
    bool isLineReady() const;
    void ActionOpen();
    void ActionClose();
    void ActionLineSend();
    void ActionCopySentence();
    void ActionLineAddFriend();
    void ActionTwitterFollow();
    void ActionFaceBookFollow();
    void ActionInstagramFollow();
};

}  // namespace Velorin::Helper::Line
