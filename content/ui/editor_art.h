// The train editor's own pictures, drawn by our code: the round plus button on a coupler,
// the minus button on a car, the hint mark that points at a plus button, and a strip of
// rail the train stands on.
//
//   renderer.textures().addAtlas(kEditorAtlas, buildEditorAtlas());
//   image->sprite = editorSprite(EditorSprite::Plus);   // "EditorUI/Plus"
#pragma once
#include <memory>
#include <string>

#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

inline constexpr const char* kEditorAtlas = "EditorUI";

enum class EditorSprite { Plus, Minus, MarkPlus, Rail, Count };

const char* editorSpriteName(EditorSprite sprite);
// "EditorUI/<name>": the name an Image takes.
std::string editorSprite(EditorSprite sprite);
std::shared_ptr<engine::TextureAtlas> buildEditorAtlas();

}  // namespace Velorin::Kivuto
