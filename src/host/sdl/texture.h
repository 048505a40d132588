// The picture's way into the renderer's texture and onto the window: only
// the rows its last composition changed are uploaded, and where the
// renderer keeps its picture from one frame to the next only they are
// drawn again, so a caret blink sends one character's height of rows, not
// the whole picture.
#pragma once

#include <SDL2/SDL_render.h>

#include "host/sdl/picture.h"

// A streaming 640 x 480 ARGB8888 texture for the picture; null with SDL's
// reason in SDL_GetError.
SDL_Texture* NewPictureTexture(SDL_Renderer* renderer);

// Uploads picture.changed's rows; the texture's other rows keep what they
// hold.
void UploadChangedRows(SDL_Texture* texture, const Picture& picture);

// Draws picture.changed's rows of the texture onto their place in `to`
// (where the whole picture goes), sends only those rows to the display and
// returns true, when that is enough: the renderer is SDL's software one,
// whose window surface keeps the last frame, the picture is the 640 x 480
// mode's scaled by a whole number, and not all of it changed. Otherwise
// false, and the caller draws and presents the whole frame.
bool PresentChangedRows(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                        const Picture& picture, const SDL_Rect& to);
