// Frames, button boxes and shadowed text on screen coordinates. These draw
// without hiding the pointer: they are called from paint procedures, which the
// window manager runs with the pointer hidden.
#pragma once

#include <cstdint>
#include <string_view>

// An outer and an inner black outline `width` apart, width - 1 rings of lit
// top/left and shaded bottom/right edges between them (shade wins at the two
// corners where they meet) and the face inside. Leaves the drawing colour 0
// and the fill colour `face`. A width of 0 draws nothing.
void DrawBevelFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t lit, uint16_t shade,
                    uint16_t face, uint16_t width);

// A raised light-grey button: black outline, one-pixel white highlight along
// the top and left, two-pixel dark-grey shadow along the bottom and right.
// Leaves the drawing colour 8 and the fill colour 7.
void DrawButtonBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Only the highlight and shadow lines of DrawButtonBox, in its colours and
// order; the raised look draws them again after moving the face back. Leaves
// the drawing colour 8.
void DrawButtonEdges(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The text in `textColor` over a copy of it in `shadow` one pixel to the right.
// Leaves the drawing colour `textColor`.
void ShadowText(int16_t x, int16_t y, uint16_t shadow, uint16_t textColor, std::string_view text);
