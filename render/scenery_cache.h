#pragma once

#include "render/gl_capabilities.h"

class Stage;

// The tiles, the fences, walls and goals, the trees and the ground change
// only with the view or when an arrow is laid, yet they are most of a frame's
// work. So they are drawn once for a view into a framebuffer of their own and
// each frame starts from a copy of it; only what moves is drawn anew.

// Copies the kept scenery of stage, as the current projection and model-view
// show it, into the window's colour and depth buffers, drawing it first when
// it is not kept yet. False when the caller must draw everything: the cache is
// off, the driver cannot keep it, or the view has just changed (a view that
// changes may go on changing, as the camera's flight does, so the scenery is
// kept from the second frame that sees the same).
bool copyKeptScenery(const Stage& stage);

// Whether the actors stand still from this frame on (in every play mode but
// running): they are then kept with the scenery, as a whole frame draws them,
// and copied with it; the picture is made anew whenever one of them stands or
// looks otherwise than when it was kept.
void keepStillActors(bool still);

// Whether the copy the last copyKeptScenery made holds the actors, so that
// the frame draws only the bonuses over it.
bool keptSceneryHoldsActors();

// Whether frames start from a copy of the fixed scenery (on by default where
// the driver allows it), or draw everything every frame. The picture is the
// same either way.
void setSceneryCache(bool enabled);

// Deletes the framebuffer the fixed scenery is kept in; the next frame that
// keeps scenery makes it again. With the context still current: when a stage
// is left, and on the quit path.
void releaseSceneryCache();

// Keeps the scenery through the given entry points (render/gl_capabilities.h)
// from the next frame on, for tests of each road; None draws everything, as do
// entry points the driver does not offer. Releases what the cache held. By
// default the cache takes the best the driver offers.
void useFramebufferEntryPoints(FramebufferEntryPoints entryPoints);

// The GL texture name the kept picture is drawn into, 0 while there is none.
// Content can never bind it (see sizeFramebuffer).
unsigned int keptSceneryTexture();
