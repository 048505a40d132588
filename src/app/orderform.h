// The order form: the application's main window. Each press on a desktop
// button opens a new one; any number may be open, all editing the one set of
// order data (orderdata.h).
//
// OrderFormDrawProc lays the whole form out from the window's size and the
// character height: title bar with quit, close and zoom boxes (the rest of the
// bar drags the window), menu bar with File and Options, nine labelled fields,
// the heading and three upgrade offers, CANCEL and ORDER, and six plain boxes
// along the right and bottom edges. Rows that do not fit above the bottom are
// left out together with everything after them. On a full paint it also adds
// the hot-spots (fixed ids, below), the text fields and the selection group;
// every other paint finds the hot-spots again by id. The rows below the bars
// are drawn by formrows.h, the selection group's items are in formitems.h,
// and the handlers of the boxes and bars in formhandlers.h.
#pragma once

#include <cstdint>
#include "winmgr/window.h"

// The hot-spot ids of a form. A row that does not fit is left out with all
// that follows, so the ids of what is there never change.
constexpr uint16_t TitleBarId = 1;
constexpr uint16_t FileWordId = 2;
constexpr uint16_t OptionsWordId = 3;
constexpr uint16_t QuitBoxId = 4;
constexpr uint16_t CloseBoxId = 5;
constexpr uint16_t ZoomBoxId = 6;
constexpr uint16_t FirstFrameBoxId = 7;  // 7 to 12
constexpr uint16_t FirstLabelId = 13;    // 13, 15, ..., 29; each field's id is its label's + 1
constexpr uint16_t FirstFieldId = 14;    // 14, 16, ..., 30
constexpr uint16_t FirstOfferId = 31;    // 31 to 33
constexpr uint16_t CancelId = 34;
constexpr uint16_t OrderId = 35;

// Group positions: the fields are 1 to 9, the offers 10 to 12, then CANCEL and
// ORDER.
constexpr uint16_t OrderItemPosition = 14;

// The quantities of one paint, relative to the window's top-left corner.
struct FormLayout {
  uint16_t width = 0;   // W = x2 - x1
  uint16_t height = 0;  // H = y2 - y1
  bool fullScreen = false;
  uint16_t border = 0;      // m: 0 full-screen, 5 otherwise
  uint16_t right = 0;       // Rr = W - m, the right column inside the border
  uint16_t bottom = 0;      // Bb = H - m
  uint16_t charHeight = 0;  // h
  uint16_t barHeight = 0;   // t = h + 1: title bar, menu bar and every box
  uint16_t menuLine = 0;    // Tc = m + 2t, the line under the menu bar
  uint16_t fieldRight = 0;  // R = min(W - 30, 387)
  uint16_t fieldLimit = 0;  // B = H - t - h - 8: rows must start above it
  uint16_t middle = 0;      // mid = (R - 15) / 2 + 15, where the field columns split
  uint16_t headingY = 0;    // the "Upgrade:" row
  uint16_t buttonsY = 0;    // the CANCEL and ORDER row
};
FormLayout LayoutForm(const Window* window);

// The left edge of the field rows and of the "Upgrade:" heading.
constexpr uint16_t FieldLeft = 15;

// Top row of field row n (1 to 6) and of offer n (1 to 3).
uint16_t FieldRowY(const FormLayout& layout, int row);
uint16_t OfferY(const FormLayout& layout, int offer);

// The form's paint procedure.
void OrderFormDrawProc(Window* window, HotSpot* hotSpot);
