// The hint mark that points at a plus button; it only knows its coupler.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Velorin::Kivuto {

class Connecter2D;

class MarkPlusImage : public engine::Component {
public:
    engine::Ref<Connecter2D> connecter2D;
};

}  // namespace Velorin::Kivuto
