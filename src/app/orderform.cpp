/*
 * Paints the order form from sizes worked out afresh at each paint. OrderFormDrawProc has
 * LayoutForm turn the window's rectangle and the text height into one FormLayout, then hands it to
 * DrawBars, DrawFrameBoxes and DrawFormRows, so all three work from the same edges. Hot-spots are
 * added only on a full paint, and the order of the adding calls has to follow the ids in
 * orderform.h.
 */
#include "app/orderform.h"

#include <algorithm>

#include "app/formhandlers.h"
#include "app/formrows.h"
#include "controls/bevel.h"
#include "controls/buttons.h"
#include "graphics/lines.h"
#include "graphics/state.h"
#include "graphics/text.h"
#include "winmgr/drag.h"
#include "winmgr/hotspots.h"

namespace {

constexpr std::string_view Title = "VIMO Release 3.0";
constexpr std::string_view MenuBarText = " File  Options";
constexpr uint16_t FirstRowY = 50;
constexpr uint16_t WidestFieldRight = 387;

// Draws on the window: positions are relative to its top-left corner.
struct Pen {
  int16_t x0;
  int16_t y0;
  void Bar(int x1, int y1, int x2, int y2) const { ::Bar(X(x1), Y(y1), X(x2), Y(y2)); }
  void Line(int x1, int y1, int x2, int y2) const { ::Line(X(x1), Y(y1), X(x2), Y(y2)); }
  void Rectangle(int x1, int y1, int x2, int y2) const { ::Rectangle(X(x1), Y(y1), X(x2), Y(y2)); }
  void Text(int x, int y, std::string_view text) const { OutTextXY(X(x), Y(y), text); }
  int16_t X(int x) const { return static_cast<int16_t>(x0 + x); }
  int16_t Y(int y) const { return static_cast<int16_t>(y0 + y); }
};

int16_t S(int v) {
  return static_cast<int16_t>(v);
}

// The frame, the title bar and the menu bar, with their boxes and words.
void DrawBars(Window* window, const FormLayout& l, const Pen& pen, bool full) {
  const int m = l.border, t = l.barHeight, rr = l.right;
  if (l.fullScreen) {
    SetFillStyle(1, 15);
    Bar(S(window->x1), S(window->y1), S(window->x2), S(window->y2));
  } else {
    // Width 5 puts the frame's inner outline at offset 5, equal to l.border, so the bars below
    // start on that outline.
    DrawBevelFrame(S(window->x1), S(window->y1), S(window->x2), S(window->y2), 7, 8, 15, 5);
  }
  SetFillStyle(1, 8);
  pen.Bar(m + 1, m + 1, rr - 1, m + 2 * t);
  SetColor(0);
  pen.Line(m, m + t, rr, m + t);
  pen.Line(m, m + 2 * t, rr, m + 2 * t);
  // Spans the whole bar, boxes included; the three boxes get their own hot-spots further down, as
  // ids 4 to 6.
  if (full) AddHotSpot(window, S(m), S(m), S(rr), S(m + t), TitleDragHandler);

  SetColor(15);
  // Centred between the left border and the zoom box. With rr 240, t 9 and m 5 the centre is 5 +
  // 226 / 2 = 118, less half the title's width.
  const int titleX = m + static_cast<uint16_t>(rr - t - m) / 2 - TextWidth(Title) / 2;
  pen.Text(titleX, m + 2, Title);
  SetColor(7);
  pen.Text(m + 5, m + t + 2, MenuBarText);
  if (full) {
    // The split at m + 53 is 48 pixels into the text: six characters at 8 pixels each, which takes
    // in " File ".
    AddHotSpot(window, S(m + 5), S(m + t + 2), S(m + 53), S(m + 2 * t), FileMenuHandler);
    AddHotSpot(window, S(m + 53), S(m + t + 2), S(m + 125), S(m + 2 * t), OptionsMenuHandler);
  }

  DrawButton(window, S(m), S(m), S(m + t), S(m + t));
  DrawButton(window, S(rr - 2 * t), S(m), S(rr - t), S(m + t));
  DrawButton(window, S(rr - t), S(m), S(rr), S(m + t));
  if (full) {
    AddHotSpot(window, S(m), S(m), S(m + t), S(m + t), QuitBoxHandler);
    AddHotSpot(window, S(rr - 2 * t), S(m), S(rr - t), S(m + t), CloseBoxHandler);
    AddHotSpot(window, S(rr - t), S(m), S(rr), S(m + t), ZoomBoxHandler);
  }
}

// The right column and the bottom row of plain boxes.
void DrawFrameBoxes(Window* window, const FormLayout& l, const Pen& pen, bool full) {
  const int m = l.border, t = l.barHeight, rr = l.right, bb = l.bottom, tc = l.menuLine;
  SetColor(0);
  SetFillStyle(1, 7);
  // The grey strips go down first, as they would paint over the boxes.
  pen.Bar(rr - t, tc, rr, bb - t);
  pen.Bar(m, bb - t, rr, bb);
  pen.Rectangle(rr - t, tc, rr, bb - t);
  pen.Rectangle(m, bb - t, rr - t, bb);

  struct Box {
    int x1, y1, x2, y2;
  };
  // Two boxes and one at the far end of the bottom row, then the same down the right column. This
  // order matches ids 7 to 12.
  const Box boxes[] = {
      {m, bb - t, m + t, bb},   {m + t, bb - t, m + 2 * t, bb},   {rr - 2 * t, bb - t, rr - t, bb},
      {rr - t, tc, rr, tc + t}, {rr - t, tc + t, rr, tc + 2 * t}, {rr - t, bb - 2 * t, rr, bb - t},
  };
  for (const Box& b : boxes) DrawButton(window, S(b.x1), S(b.y1), S(b.x2), S(b.y2));
  if (!full) return;
  for (const Box& b : boxes) {
    AddHotSpot(window, S(b.x1), S(b.y1), S(b.x2), S(b.y2), CloseBoxHandler);
  }
}

}  // namespace

FormLayout LayoutForm(const Window* window) {
  FormLayout l;
  // A distance, not a pixel count: x1 = 100 and x2 = 345 give 245, the offset of the last column.
  l.width = static_cast<uint16_t>(window->x2 - window->x1);
  l.height = static_cast<uint16_t>(window->y2 - window->y1);
  l.fullScreen = window->x1 == 0 && window->y1 == 0 && window->x2 == uint16_t(MaxX) &&
                 window->y2 == uint16_t(MaxY);
  l.border = l.fullScreen ? 0 : 5;
  l.right = static_cast<uint16_t>(l.width - l.border);
  l.bottom = static_cast<uint16_t>(l.height - l.border);
  l.charHeight = TextHeight("A");
  l.barHeight = static_cast<uint16_t>(l.charHeight + 1);
  l.menuLine = static_cast<uint16_t>(l.border + 2 * l.barHeight);
  l.fieldRight = std::min(static_cast<uint16_t>(l.width - 30), WidestFieldRight);
  l.fieldLimit = static_cast<uint16_t>(l.height - l.barHeight - l.charHeight - 8);
  l.middle = static_cast<uint16_t>((l.fieldRight - FieldLeft) / 2 + FieldLeft);
  // FieldRowY reads charHeight from the half-filled layout, so that must be set by now. At a text
  // height of 8, row 6 is at 50 + 5 * 14 = 120, the heading at 138 and the buttons at 192.
  l.headingY = static_cast<uint16_t>(FieldRowY(l, 6) + l.charHeight + 10);
  l.buttonsY = static_cast<uint16_t>(l.headingY + 3 * (l.charHeight + 4) + l.charHeight + 10);
  return l;
}

uint16_t FieldRowY(const FormLayout& layout, int row) {
  return static_cast<uint16_t>(FirstRowY + (row - 1) * (layout.charHeight + 6));
}

uint16_t OfferY(const FormLayout& layout, int offer) {
  return static_cast<uint16_t>(layout.headingY + offer * (layout.charHeight + 4));
}

void OrderFormDrawProc(Window* window, HotSpot*) {
  const FormLayout l = LayoutForm(window);
  const Pen pen{S(window->x1), S(window->y1)};
  const bool full = window->fullPaint;
  // DrawBars comes first because it fills the whole window and would wipe out the rest.
  DrawBars(window, l, pen, full);
  DrawFrameBoxes(window, l, pen, full);
  DrawFormRows(window, l, full);
}
