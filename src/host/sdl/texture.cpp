#include "host/sdl/texture.h"

#include <array>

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

bool PresentChangedRows(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture,
                        const Picture& picture, const SDL_Rect& to) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
    return false;
  }
  if (to.w % PictureWidth != 0 || to.h % PictureHeight != 0 ||
      to.w / PictureWidth != to.h / PictureHeight) {
    return false;
  }
  // The 640 x 350 mode is stretched as a whole (stretch.h).
  if (PictureRows(picture) != PictureHeight || picture.changed.Rows() >= PictureHeight) return false;
  const int scale = to.h / PictureHeight;
  std::array<SDL_Rect, VgaMaxBands> shown{};
  for (int i = 0; i < picture.changed.count; ++i) {
    const VgaBand& b = picture.changed.band[i];
    const SDL_Rect from{0, b.first, PictureWidth, b.end - b.first};
    shown[i] = SDL_Rect{to.x, to.y + b.first * scale, to.w, (b.end - b.first) * scale};
    SDL_RenderCopy(renderer, texture, &from, &shown[i]);
  }
  // The software renderer draws into the window's surface and presents by
  // sending that surface whole to the display; sending only the rows drawn
  // again is the same picture for a fraction of the traffic.
  if (SDL_RenderFlush(renderer) != 0) return false;
  return SDL_UpdateWindowSurfaceRects(window, shown.data(), picture.changed.count) == 0;
}
