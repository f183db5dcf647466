#include "assets/texture.h"
#include "assets/texture_first_use.h"

// Without a display the decoded pixels are all there is.
void uploadTexture(Texture&, const TextureMipmaps*) {}

void reserveTextureName(unsigned int) {}

void bindTexture(unsigned int textureName) {
    prepareTexture(textureName);
}
