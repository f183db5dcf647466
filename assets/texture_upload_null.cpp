#include "assets/texture.h"

// Without a display the decoded pixels are all there is.
void uploadTexture(Texture&, const TextureMipmaps*) {}
