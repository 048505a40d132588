// Frames, button boxes and shadowed text.
#include "controls/bevel.h"

#include "graphics/graphics.h"

namespace {

int16_t Inset(int16_t v, int d) {
  return static_cast<int16_t>(v + d);
}

}  // namespace

void DrawBevelFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t lit, uint16_t shade,
                    uint16_t face, uint16_t width) {
  // No caller passes 0; without an inset the inner outline would sit on the
  // outer one and the face would cover both, so nothing sensible is drawn.
  if (width == 0) return;
  const int w = width;
  SetColor(0);
  Rectangle(x1, y1, x2, y2);
  Rectangle(Inset(x1, w), Inset(y1, w), Inset(x2, -w), Inset(y2, -w));
  for (int i = 1; i < w; ++i) {
    const int16_t l = Inset(x1, i), t = Inset(y1, i), r = Inset(x2, -i), b = Inset(y2, -i);
    SetColor(lit);
    Line(l, t, r, t);
    Line(l, t, l, b);
    // The shade lines come second, so the two corners where a lit edge meets
    // a shaded one take the shade.
    SetColor(shade);
    Line(l, b, r, b);
    Line(r, t, r, b);
  }
  SetColor(0);
  SetFillStyle(1, face);
  Bar(Inset(x1, w + 1), Inset(y1, w + 1), Inset(x2, -w - 1), Inset(y2, -w - 1));
}

void DrawButtonEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SetColor(15);
  Line(Inset(x1, 1), Inset(y1, 1), Inset(x2, -1), Inset(y1, 1));
  Line(Inset(x1, 1), Inset(y1, 1), Inset(x1, 1), Inset(y2, -1));
  SetColor(8);
  Line(Inset(x1, 1), Inset(y2, -1), Inset(x2, -1), Inset(y2, -1));
  Line(Inset(x1, 2), Inset(y2, -2), Inset(x2, -1), Inset(y2, -2));
  Line(Inset(x2, -1), Inset(y1, 1), Inset(x2, -1), Inset(y2, -1));
  Line(Inset(x2, -2), Inset(y1, 2), Inset(x2, -2), Inset(y2, -1));
}

void DrawButtonBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SetFillStyle(1, 7);
  Bar(x1, y1, x2, y2);
  SetColor(0);
  Rectangle(x1, y1, x2, y2);
  DrawButtonEdges(x1, y1, x2, y2);
}

void ShadowText(int16_t x, int16_t y, uint16_t shadow, uint16_t textColor, std::string_view text) {
  SetColor(shadow);
  OutTextXY(Inset(x, 1), y, text);
  SetColor(textColor);
  OutTextXY(x, y, text);
}
