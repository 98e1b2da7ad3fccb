/*
 * Tells whether a target is set and has a framebuffer.
 */
#include "engine/render/raw_image.h"

namespace engine {

bool RawImage::hasPicture() const { return texture && texture->valid(); }

}  // namespace engine
