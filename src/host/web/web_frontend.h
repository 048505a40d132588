// The program in a web page.
//
// The program body runs as it does everywhere else, compiled to WebAssembly,
// and never returns. The page gets its turns from the poll hook: there the
// front end delivers the ticks that fell due by the page's clock, notices
// changes to the screen and the pointer and asks the page for a frame, and
// then, as pacing decides, carries on, yields for a moment, or waits (the
// stack suspended, ASYNCIFY) until the next tick or input event.
//
// Input arrives between polls, while the program is suspended: the page's
// JavaScript calls the exported entry points (web_exports.cpp), which queue
// mouse states, put keys into the BIOS buffer and wake the program.
//
// The pieces: web_keys (browser keys to PC keys), host/common/picture_place (canvas to
// driver coordinates), platform/tick_clock (ticks without drift), web_frame (the
// changed part of a frame), web_pacing (when to give the page its turn), and
// page/ (the page's HTML and JavaScript); serve.py serves the page on the
// loopback address.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/common/frontend.h"
#include "host/web/web_frame.h"
#include "host/web/web_keys.h"

const FrontEnd& WebFrontEnd();

// Entry points behind the exports.
void PageMouse(double px, double py, double width, double height, uint16_t buttons);
bool PageKey(const BrowserKey& key);
int PageText(std::string_view utf8);
void PageTicks(int count);  // only while the page's clock is stopped (tests)

// What changed since the last frame: bit 0 the picture, bit 1 the pointer.
constexpr int FramePicture = 1;
constexpr int FramePointer = 2;
int PresentPage();
const uint32_t* PageFramePixels();  // 640 x PageFrameHeight() pixels, bytes R, G, B, A
int PageFrameHeight();
FrameRect PageChangedRect();  // of the last PresentPage that changed the picture

// True while the program waits with nothing queued: no mouse state left to
// report and an empty keyboard buffer.
bool PageSettled();
