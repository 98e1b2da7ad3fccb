#include "engine/render/canvas_painter.h"

namespace engine {

void CanvasPainter::draw(World&, glm::ivec2) {}

}  // namespace engine
