// The platform side of sharing through the messaging app: one object per call, each method
// given the current activity (none off Android). A method may throw; the callers swallow it.
#pragma once

namespace Velorin::Helper::Line {

class LineBridge {
public:
    virtual ~LineBridge() = default;
    // 1 when sharing can go ahead.
    virtual int isLineReady(void* activity) = 0;
    virtual void kickLineSend(void* activity) = 0;
    virtual void kickCopySentence(void* activity) = 0;
    virtual void kickLineAddFriend(void* activity) = 0;
    virtual void kickTwitterFollow(void* activity) = 0;
    virtual void kickFaceBookFollow(void* activity) = 0;
    virtual void kickInstagramFollow(void* activity) = 0;
};

}  // namespace Velorin::Helper::Line
