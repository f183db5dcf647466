#include "render/tree.h"

#include "assets/asset_registry.h"
#include "assets/texture.h"
#include "stage/stage_description.h"

Tree::Tree(const TreeDescription& description, const AssetRegistry& registry)
    : position(description.x, description.y, description.z),
      trunkTexture(registry.findTexture(description.trunkTexture)->textureId),
      leafTexture(registry.findTexture(description.leafTexture)->textureId) {
    buildTreeLists(*this, depth);
}

Tree::~Tree() {
    releaseTreeLists(*this);
}
