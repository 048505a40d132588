/*
 * Draws a 640-wide frame into a rectangle, either in one copy or through intermediate textures.
 * PrescaleFor does only arithmetic; when it asks for a reduction, DrawStretched passes the frame
 * through the textures PrepareTextures keeps in the caller's Stretcher. They are reused while
 * their sizes hold, and ReleaseStretcher must run while the renderer still exists.
 */
#include "host/sdl/stretch.h"

namespace {

constexpr int FrameWidth = 640;
// The most a single bilinear reduction may shrink by; above it the rows it
// skips between samples make the lines' heights uneven.
constexpr int MostReductionPercent = 125;

SDL_Texture* TargetTexture(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture != nullptr) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// The textures between the steps, made again when the place changes size.
bool PrepareTextures(SDL_Renderer* renderer, int width, int height, int doubledHeight,
                     Stretcher& stretcher) {
  // Testing prescaled is enough: a failure to make either texture releases both.
  if (stretcher.prescaled != nullptr && stretcher.width == width &&
      stretcher.height == height && stretcher.doubledHeight == doubledHeight) {
    return true;
  }
  ReleaseStretcher(stretcher);
  stretcher.prescaled = TargetTexture(renderer, width, height);
  if (doubledHeight > 0) stretcher.doubled = TargetTexture(renderer, width, doubledHeight);
  if (stretcher.prescaled == nullptr || (doubledHeight > 0 && stretcher.doubled == nullptr)) {
    ReleaseStretcher(stretcher);
    return false;
  }
  stretcher.width = width;
  stretcher.height = height;
  stretcher.doubledHeight = doubledHeight;
  return true;
}

}  // namespace

Prescale PrescaleFor(int rows, int width, int height) {
  Prescale p;
  p.x = width / FrameWidth > 0 ? width / FrameWidth : 1;
  if (rows <= 0 || height <= 0) return p;
  if (height % rows == 0) {
    p.y = height / rows;
    return p;
  }
  p.reduce = true;
  // Rounded up, so the second step never enlarges.
  p.y = (height + rows - 1) / rows;
  // 350 rows into 480: 2 times gives 700, over the limit of 600, so 3 times gives 1050, reduced to
  // 960 and then 480. Into 960, 3 times gives 1050, within 1200, and one reduction does.
  if (rows * p.y * 100 > height * MostReductionPercent) {
    p.halve = true;
    p.y = (2 * height + rows - 1) / rows;
  }
  return p;
}

void DrawStretched(SDL_Renderer* renderer, SDL_Texture* frame, int rows, const SDL_Rect& to,
                   Stretcher& stretcher) {
  const SDL_Rect from{0, 0, FrameWidth, rows};
  // Nearest keeps the enlargement's blocks sharp; the linear mode of the textures between does the
  // blending.
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
  const Prescale p = PrescaleFor(rows, to.w, to.h);
  if (!p.reduce || !SDL_RenderTargetSupported(renderer) ||
      !PrepareTextures(renderer, FrameWidth * p.x, rows * p.y, p.halve ? 2 * to.h : 0,
                       stretcher)) {
    SDL_RenderCopy(renderer, frame, &from, &to);
    return;
  }
  SDL_Texture* const target = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, stretcher.prescaled);
  SDL_RenderCopy(renderer, frame, &from, nullptr);
  SDL_Texture* last = stretcher.prescaled;
  if (p.halve) {
    SDL_SetRenderTarget(renderer, stretcher.doubled);
    SDL_RenderCopy(renderer, stretcher.prescaled, nullptr, nullptr);
    last = stretcher.doubled;
  }
  // The caller's target comes back before the last copy, as `to` is a place in it.
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderCopy(renderer, last, nullptr, &to);
}

void ReleaseStretcher(Stretcher& stretcher) {
  if (stretcher.prescaled != nullptr) SDL_DestroyTexture(stretcher.prescaled);
  if (stretcher.doubled != nullptr) SDL_DestroyTexture(stretcher.doubled);
  // Cleared pointers let a second release do nothing.
  stretcher = Stretcher{};
}
