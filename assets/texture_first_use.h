#pragma once

#include "assets/texture.h"

#include <string>

// Start-up checks every texture's file but leaves decoding and uploading each
// one to its first use, so the pictures of screens not yet shown (most of
// them, at the title) cost neither time nor memory. Drawing code holds GL
// texture names, so a texture waits here under its name. All of it runs on
// the thread with the GL context.

// Keeps texture, whose textureId is set and whose file at path has been
// checked, waiting to be loaded from path at its first use; the name is made
// a texture object now, so no other object can take it meanwhile. A later
// texture under the same name takes the earlier one's place, as its upload
// would have replaced the earlier one's.
void awaitFirstUse(Texture& texture, const std::string& path);

// For a texture about to be destroyed while waiting (its list name given again):
// its file is still what its GL name shows, decoded into a texture of its own
// at first use.
void stopAwaiting(const Texture& texture);

// Drops every waiting texture, for the registry that checked them is going.
void forgetWaitingTextures();

// Decodes and uploads the texture waiting under textureName, if one is. A file
// that can no longer be loaded is reported as at start-up: its message, then
// the texture's fault with status 1. A display list records an upload instead
// of making it, so code that compiles a list which binds a texture prepares
// that texture before the list is begun.
void prepareTexture(unsigned int textureName);

// Prepares textureName and binds it to GL_TEXTURE_2D.
void bindTexture(unsigned int textureName);
