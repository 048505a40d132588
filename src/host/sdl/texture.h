// The picture's way into the renderer's texture: only the rows its last
// composition changed are uploaded, so a caret blink sends one character's
// height of rows, not the whole picture.
#pragma once

#include <SDL2/SDL_render.h>

#include "host/sdl/picture.h"

// A streaming 640 x 480 ARGB8888 texture for the picture; null with SDL's
// reason in SDL_GetError.
SDL_Texture* NewPictureTexture(SDL_Renderer* renderer);

// Uploads picture.changed's rows; the texture's other rows keep what they
// hold.
void UploadChangedRows(SDL_Texture* texture, const Picture& picture);
