#include "host/sdl/texture.h"

#include "host/sdl/viewport.h"

SDL_Texture* NewPictureTexture(SDL_Renderer* renderer) {
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                           PictureWidth, PictureHeight);
}

void UploadChangedRows(SDL_Texture* texture, const Picture& picture) {
  constexpr int pitch = PictureWidth * static_cast<int>(sizeof(uint32_t));
  for (int i = 0; i < picture.changed.count; ++i) {
    const VgaBand& b = picture.changed.band[i];
    const SDL_Rect rows{0, b.first, PictureWidth, b.end - b.first};
    SDL_UpdateTexture(texture, &rows, picture.pixels.data() + b.first * PictureWidth, pitch);
  }
}
