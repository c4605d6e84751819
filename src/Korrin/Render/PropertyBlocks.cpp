/*
 * Sets shader values on single renderers through property blocks. An AutoMatPropBlock keeps its
 * own block and hands the whole of it to the renderer after each change, while the RendererHelper
 * functions read the renderer's present block, change one entry and write it back.
 */
#include "Korrin/Render/PropertyBlocks.h"

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Rendering/Renderer.h"

namespace Korrin::inline Render {

namespace {
EngineLocal<OrderedMap<std::string, int>> propIDs;
}  // namespace

int AutoMatPropBlock::GetPropertyID(const std::string& propertyName) {
    if (const int* known = propIDs->Find(propertyName)) return *known;
    // Numbers count up from 0 in order of first request: with two names known, the third gets 2.
    // They stay unique because no entry is removed.
    const int id = static_cast<int>(propIDs->size());
    (*propIDs)[propertyName] = id;
    return id;
}

AutoMatPropBlock::AutoMatPropBlock(Renderer& renderer) : _renderer(&renderer) {}

void AutoMatPropBlock::SetFloat(const std::string& propertyName, float value) {
    _block.Floats[propertyName] = value;
    ReapplyPropertyBlock();
}

void AutoMatPropBlock::SetVector(const std::string& propertyName, Vector4 value) {
    _block.Vectors[propertyName] = value;
    ReapplyPropertyBlock();
}

void AutoMatPropBlock::ReapplyPropertyBlock() {
    _renderer->SetPropertyBlock(_block);
}

void RendererHelper::SetPerRendererColor(Renderer& renderer, Color color, const std::string& colorPropertyName) {
    MaterialPropertyBlock block = renderer.GetPropertyBlock();
    block.Vectors[colorPropertyName] = {color.r, color.g, color.b, color.a};
    renderer.SetPropertyBlock(std::move(block));
}

void RendererHelper::SetPerRendererTexture(Renderer& renderer, Ref<Sprite> tex) {
    MaterialPropertyBlock block = renderer.GetPropertyBlock();
    block.Textures[DefaultTexPropertyName] = std::move(tex);
    renderer.SetPropertyBlock(std::move(block));
}

}  // namespace Korrin::inline Render
