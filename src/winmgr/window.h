// Window records and the window stack.
//
// Every window on the screen is a Window record in one doubly linked list,
// the window stack, from TopWindow down along `next`. The order of the stack
// is the order of painting: nothing is clipped and no screen image is kept, so
// whenever a window is created, closed, resized or moved the window manager
// decides which windows paint again and calls their paint procedures from the
// bottom up. Each window also carries three singly linked lists (hot-spots,
// key bindings, properties) through which the upper layers hang their
// behaviour on it; the operations that fill, search and empty them are in
// hotspots.h, keybindings.h and properties.h. cover.h has the rectangle tests
// of the repaint rules.
#pragma once

#include <cstdint>

struct Window;
struct HotSpot;

// Paint procedures, hot-spot and key handlers and the capture handler all take
// (window, hot-spot). A paint procedure always gets a null hot-spot.
using DrawProc = void (*)(Window* window, HotSpot* hotSpot);
using HotSpotHandler = void (*)(Window* window, HotSpot* hotSpot);
// The type of the event loop's CaptureHandler global (eventloop.h).
using CaptureHandlerProc = void (*)(Window* window, HotSpot* hotSpot);

// Called once when the window's properties are cleared, with a reference to
// the property's value field; the record is released right after the call.
using PropertyDestructor = void (*)(Window* window, uint16_t tag, void** value);

struct Window {
  Window* prev = nullptr;  // the window directly above; null for the top
  Window* next = nullptr;  // the window directly below; null for the bottom
  uint16_t x1 = 0;         // rectangle in screen pixels, both corners inclusive
  uint16_t y1 = 0;
  uint16_t x2 = 0;
  uint16_t y2 = 0;
  DrawProc drawProc = nullptr;
  bool fullPaint = false;                    // true only during the building paint (create, resize)
  HotSpot* hotSpots = nullptr;               // newest first
  struct KeyBinding* keyBindings = nullptr;  // descending key order, any-key last
  struct WindowProperty* properties = nullptr;  // newest first
  uint16_t hotSpotCount = 0;                    // hot-spots added since the list was last cleared
};

// A mouse-sensitive rectangle, in signed offsets from the window's top-left
// corner, so that it moves with its window.
struct HotSpot {
  HotSpot* next = nullptr;  // the next older hot-spot of the same window
  int16_t x1 = 0;
  int16_t y1 = 0;
  int16_t x2 = 0;
  int16_t y2 = 0;
  HotSpotHandler handler = nullptr;
  uint16_t id = 0;  // 1 for the first hot-spot after creation or a clear
};

struct KeyBinding {
  KeyBinding* next = nullptr;  // the following binding, whose key is equal or smaller
  uint16_t key = 0;            // key code; 0 answers any key
  HotSpotHandler handler = nullptr;
  Window* window = nullptr;    // always the window the binding was added to
  HotSpot* hotSpot = nullptr;  // may be null
};

struct WindowProperty {
  WindowProperty* next = nullptr;  // the next older property
  uint16_t tag = 0;                // which layer's value this is
  void* value = nullptr;
  PropertyDestructor destructor = nullptr;
};

// The top window; null while no window exists.
extern Window* TopWindow;
// True while the stack is painted again only to see what it draws, over a
// screen that is put back afterwards (a check that the screen shows the
// stack). A paint then only draws: the hot-spot lists stay as they are and
// nothing is asked for after the event.
extern bool PaintReplay;
// The bottom window, from which repaints run upwards; null while no window
// exists.
Window* BottomWindow();
// The uncover walk of closing, resizing and moving: from `start` up to the
// top, each window that overlaps the vacated rectangle and that no single
// window above it hides paints again, and so does each window (not hidden)
// that overlaps one repainted below it, which painted over it. `always` (a
// moved window) paints at its place in the order in any case; `leftOut` (a
// resized window, which paints afterwards itself) does not paint here.
// Callers hide the pointer around it.
void RepaintUpFrom(Window* start, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2,
                   const Window* always, const Window* leftOut);
// The window whose capture handler sees every event first (eventloop.h);
// CloseWindow resets it when that window closes.
extern Window* CaptureWindow;

// The stack operations. Each paint they cause runs with the pointer hidden.
Window* CreateWindow(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, DrawProc drawProc);
void CloseWindow(Window* window);
void BringToFront(Window* window);
void ResizeWindow(Window* window, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2);

// The topmost window whose rectangle holds the point, or null.
Window* WindowAt(uint16_t x, uint16_t y);
// True when the reference is not null and the window is in the stack.
bool WindowExists(const Window* window);

// Linking. InsertWindowAbove is always called with below = TopWindow.
// UnlinkWindow leaves the window's own prev and next as they were.
void InsertWindowAbove(Window* window, Window* below);
void UnlinkWindow(Window* window);

