#include "render/tree.h"

#include "assets/asset_registry.h"
#include "assets/texture.h"
#include "stage/stage_description.h"

Tree::Tree(const TreeDescription& description, const AssetRegistry& registry)
    : position(description.x, description.y, description.z) {
    // The leaf texture is looked up first, so a stage missing both is
    // reported by its leaf texture's name.
    leafTexture = registry.findTexture(description.leafTexture)->textureId;
    trunkTexture = registry.findTexture(description.trunkTexture)->textureId;
    buildTreeLists(*this, depth);
}

Tree::~Tree() {
    releaseTreeLists(*this);
}
