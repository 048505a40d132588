// The stretch of the picture into its place, drawn by SDL's software
// renderer into memory, so no display is needed.
#include "host/sdl/stretch.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int Width = 640;

// A screen of `rows` black rows with white one-pixel lines on every
// `spacing`th row, drawn into a place of 640 * scale x `height`.
class Stretched {
 public:
  Stretched(int rows, int spacing, int scale, int height) : rows_(rows), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width * scale, height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               Width, 480);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(Width) * 480, 0xFF000000u);
    for (int y = 0; y < rows; y += spacing) {
      std::fill_n(pixels.begin() + y * Width, Width, 0xFFFFFFFFu);
      lines_.push_back(y);
    }
    // A vertical line too, to see that columns stay sharp.
    for (int y = 0; y < rows; ++y) pixels[static_cast<std::size_t>(y) * Width + 321] = 0xFFFFFFFFu;
    SDL_UpdateTexture(frame_, nullptr, pixels.data(), Width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Stretcher stretcher;
    DrawStretched(renderer_, frame_, rows, SDL_Rect{0, 0, Width * scale, height}, stretcher);
    SDL_RenderPresent(renderer_);
    ReleaseStretcher(stretcher);
  }
  ~Stretched() {
    SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  bool Ready() const { return surface_ != nullptr && renderer_ != nullptr && frame_ != nullptr; }

  // Brightness 0..1 of a pixel.
  double At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return static_cast<double>(p & 0xFF) / 255.0;
  }

  // How many window rows of white each screen line came out as, measured
  // down column x: the brightness summed over the rows nearest the line.
  std::vector<double> LineHeights(int x) const {
    std::vector<double> heights;
    for (const int line : lines_) {
      const int from = line * height_ / rows_ - 2;
      const int to = (line + 1) * height_ / rows_ + 2;
      double sum = 0;
      for (int y = std::max(0, from); y <= std::min(height_ - 1, to); ++y) sum += At(x, y);
      heights.push_back(sum);
    }
    return heights;
  }

 private:
  int rows_;
  int height_;
  std::vector<int> lines_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
};

TEST(Stretch, WholeNumberPrescaleAboveThePlace) {
  struct Case {
    int rows, width, height;
    Prescale expected;
  };
  const Case cases[] = {
      {480, 640, 480, {1, 1, false, false}},   {480, 1280, 960, {2, 2, false, false}},
      {350, 640, 350, {1, 1, false, false}},   {350, 640, 480, {1, 3, true, true}},
      {350, 1280, 960, {2, 3, true, false}},   {350, 1920, 1440, {3, 5, true, false}},
      {350, 2560, 1920, {4, 6, true, false}},
  };
  for (const Case& c : cases) {
    const Prescale p = PrescaleFor(c.rows, c.width, c.height);
    EXPECT_EQ(p.x, c.expected.x) << c.rows << " into " << c.height;
    EXPECT_EQ(p.y, c.expected.y) << c.rows << " into " << c.height;
    EXPECT_EQ(p.reduce, c.expected.reduce) << c.rows << " into " << c.height;
    EXPECT_EQ(p.halve, c.expected.halve) << c.rows << " into " << c.height;
  }
}

// Repeating rows would draw the lines 1 or 2 window rows tall at scale 1,
// 2 or 4 at scale 2; here every line is as tall as every other, to within a
// small part of a row.
TEST(Stretch, OnePixelLinesOfTheLowModeComeOutEquallyTall) {
  for (int scale = 1; scale <= 3; ++scale) {
    Stretched s(350, 5, scale, 480 * scale);
    ASSERT_TRUE(s.Ready()) << SDL_GetError();
    const std::vector<double> heights = s.LineHeights(100 * scale);
    ASSERT_EQ(heights.size(), 70u);
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    const double expected = 480.0 * scale / 350.0;
    EXPECT_LT(*high - *low, 0.2) << "scale " << scale;
    EXPECT_NEAR(*low, expected, 0.25) << "scale " << scale;
    // The columns are enlarged by whole numbers: the vertical line is
    // exactly `scale` pixels wide, with nothing blended beside it.
    for (int y = 0; y < 480 * scale; ++y) {
      const double elsewhere = s.At(100 * scale, y);
      ASSERT_EQ(s.At(321 * scale - 1, y), elsewhere) << y;
      ASSERT_EQ(s.At(322 * scale, y), elsewhere) << y;
      for (int k = 0; k < scale; ++k) ASSERT_EQ(s.At(321 * scale + k, y), 1.0) << y;
    }
  }
}

// The high mode, and a place that is a whole multiple of the rows, are
// copied pixel for pixel.
TEST(Stretch, WholeMultiplesAreCopiedPixelForPixel) {
  Stretched s(480, 3, 2, 960);
  ASSERT_TRUE(s.Ready()) << SDL_GetError();
  for (int y = 0; y < 960; ++y) {
    const double expected = (y / 2) % 3 == 0 ? 1.0 : 0.0;
    ASSERT_EQ(s.At(100, y), expected) << y;
  }
}

}  // namespace
