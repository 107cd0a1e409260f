/*
 * Keeps a surface's shader and its parameters by property name. Setters add or overwrite an entry,
 * and getters fall back to a default or nullptr without adding one. The setters for textures,
 * scales and offsets all go through TextureSlot, so they can be called in any order for a
 * property. Changing the shader leaves the parameters alone.
 */
#include "platform/render/Material.h"

namespace lh {

Material::Material(std::string materialName, std::string shader) : name(std::move(materialName)) {
    SetShader(std::move(shader));
}

void Material::SetShader(std::string shader) {
    // Looked up before the move below, which may empty the string. An unknown name takes the
    // metallic model but stays readable through shader().
    const auto model = ShadingModelFor(shader);
    known_ = model.has_value();
    model_ = model.value_or(ShadingModel::Metallic);
    shader_ = std::move(shader);
}

void Material::SetColor(std::string_view property, Color color) {
    colors_.insert_or_assign(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
    const auto found = colors_.find(property);
    if (found != colors_.end()) return found->second;
    return property == "_Color" ? Color{} : Color{0, 0, 0, 1};
}

bool Material::HasColor(std::string_view property) const {
    return colors_.contains(property);
}

void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const auto found = floats_.find(property);
    return found == floats_.end() ? fallback : found->second;
}

bool Material::HasFloat(std::string_view property) const {
    return floats_.contains(property);
}

// Finds or creates the property's entry; a new one has no texture, scale 1 and offset 0. The
// reference stays valid when other entries are added, as the map does not move its elements.
MaterialTexture& Material::TextureSlot(std::string_view property) {
    auto found = textures_.find(property);
    if (found == textures_.end())
        found = textures_.emplace(std::string(property), MaterialTexture{}).first;
    return found->second;
}

void Material::SetTexture(std::string_view property, std::string textureName) {
    MaterialTexture& slot = TextureSlot(property);
    slot.name = std::move(textureName);
    // A texture set earlier would win over the new name, so it is dropped; scale and offset stay.
    slot.texture.reset();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    MaterialTexture& slot = TextureSlot(property);
    slot.name.clear();
    slot.texture = std::move(texture);
}

const MaterialTexture* Material::GetTexture(std::string_view property) const {
    const auto found = textures_.find(property);
    if (found == textures_.end()) return nullptr;
    const MaterialTexture& slot = found->second;
    // An entry made only by a scale or offset counts as no texture.
    return slot.texture || !slot.name.empty() ? &slot : nullptr;
}

void Material::SetTextureScale(std::string_view property, glm::vec2 scale) {
    MaterialTexture& slot = TextureSlot(property);
    slot.scaleOffset.x = scale.x;
    slot.scaleOffset.y = scale.y;
}

void Material::SetTextureOffset(std::string_view property, glm::vec2 offset) {
    MaterialTexture& slot = TextureSlot(property);
    slot.scaleOffset.z = offset.x;
    slot.scaleOffset.w = offset.y;
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (const auto found = keywords_.find(keyword); found != keywords_.end())
        keywords_.erase(found);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

std::shared_ptr<Material> Material::Clone() const {
    // The maps are copied, but textures made in code are held by shared pointer, so both materials
    // use the same ones.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace lh
