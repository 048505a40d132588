// The picture drawn into its place in the window.
//
// The 640 x 480 mode fills its place pixel for pixel, each screen pixel a
// block of whole window pixels. The 640 x 350 mode is stretched to the same
// 4:3 place with a sharp-bilinear filter: first enlarged by whole numbers,
// nearest neighbour, to at least the height of its place, then reduced
// bilinearly to exactly that height. Every screen row then covers the same
// height, so a one-pixel line is as thick wherever it lies, blended with its
// neighbours only along its edges; repeating rows instead would draw some
// lines twice as thick as others.
//
// A bilinear reduction samples only the two rows nearest each window row, so
// it weighs rows evenly only when it reduces by little. Where the nearest
// whole enlargement is far taller than the place (at scale 1, 700 rows for
// 480), the enlargement is reduced to twice the place's height instead, and
// that is halved, which averages each pair of rows exactly.
#pragma once

#include <SDL2/SDL_render.h>

// The whole-number enlargement of a screen of 640 x `rows` before the
// reduction to a place of `width` x `height`: `x` by `y`. `reduce` is false
// when `height` is a whole multiple of `rows`, and the enlargement is the
// place itself. `halve` is true when the reduction goes to twice the height
// first.
struct Prescale {
  int x = 1, y = 1;
  bool reduce = false;
  bool halve = false;
};
Prescale PrescaleFor(int rows, int width, int height);

// The enlargement between the two steps, kept from one frame to the next.
struct Stretcher {
  SDL_Texture* prescaled = nullptr;
  SDL_Texture* doubled = nullptr;  // the reduction to twice the height, when halving
  int width = 0, height = 0, doubledHeight = 0;
};

// Draws the top `rows` rows of the 640-wide `frame` into `to`. Where the
// renderer cannot draw into a texture, the frame is stretched in one step.
void DrawStretched(SDL_Renderer* renderer, SDL_Texture* frame, int rows, const SDL_Rect& to,
                   Stretcher& stretcher);

void ReleaseStretcher(Stretcher& stretcher);
