// The train editor's own pictures, drawn by our code: the round plus button on a coupler,
// the minus button on a car, the hint mark that points at a plus button, and a strip of
// rail the train stands on, drawn at the cars' picture scale.
//
//   renderer.textures().addAtlas(kEditorAtlas, buildEditorAtlas(80.0f));
//   image->sprite = editorSprite(EditorSprite::Plus);   // "EditorUI/Plus"
#pragma once
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "engine/render/texture_atlas.h"

namespace Velorin::Kivuto {

inline constexpr const char* kEditorAtlas = "EditorUI";

enum class EditorSprite { Plus, Minus, MarkPlus, Rail, Count };

const char* editorSpriteName(EditorSprite sprite);
// "EditorUI/<name>": the name an Image takes.
std::string editorSprite(EditorSprite sprite);
// pixelsPerUnit: the cars' pictures' scale, which the rail strip is drawn to (one car
// spacing, 3.14 units, between its sleepers' repeats).
std::shared_ptr<engine::TextureAtlas> buildEditorAtlas(float pixelsPerUnit);
// The plus and minus button templates of the editor: round picture buttons, the plus
// centred on its coupler, the minus over the car's windows.
void registerEditorButtonTemplates(engine::TemplateRegistry& registry, const std::string& plusName,
                                   const std::string& minusName);

}  // namespace Velorin::Kivuto
