// The drawing state of the graphics layer: the screen mode found at start-up
// and its restoration, the check of the driver and mode numbers, the mode set
// with its palette, and the colours and write mode every drawing operation
// reads.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Public: read directly by the layers above; WriteMode is written by them too.
extern int16_t GraphResult;  // 0 success, -4 driver refused, -10 mode refused
extern int16_t MaxX;         // rightmost screen column
extern int16_t MaxY;         // bottom screen row: 349 or 479
extern uint16_t WriteMode;   // 0 replace, 24 XOR (Data Rotate/Function Select value)

// Private to the graphics layer, visible for its tests.
extern uint16_t DrawColor;
extern uint16_t FillColor;
extern uint16_t BytesPerRow;
extern uint16_t PageOffset;
extern uint8_t SavedVideoMode;
extern uint8_t SavedVideoPage;
extern bool GraphicsActive;

// Palette registers 0..15 and the overscan register as 6-bit colours.
extern const std::array<uint8_t, 17> PaletteTable;

constexpr int16_t GrOk = 0;
constexpr int16_t GrDriverRefused = -4;
constexpr int16_t GrModeRefused = -10;

// The layer's initialisation: records the video mode and page of start-up.
void SaveVideoMode();

// Checks driver (3 or 9) and mode (1: 640x350, 2: 640x480), then sets the
// mode and loads the palette. Both numbers are only read; the path is ignored.
void InitGraphics(int16_t& driver, int16_t& mode, std::string_view path);

// Puts back the mode and page found at start-up; does nothing when graphics
// is not active, so it may run any number of times.
void CloseGraphics();

void SetColor(uint16_t colour);
uint16_t GetColor();
void SetFillStyle(uint16_t pattern, uint16_t colour);  // bars are always solid
void SetWriteMode(uint16_t mode);

// Power-on values of every variable of the layer (tests).
void ResetGraphics();
