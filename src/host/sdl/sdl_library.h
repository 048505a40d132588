// SDL, loaded when a window is wanted rather than when the program starts.
//
// The distribution's SDL library brings some forty others with it (X, Wayland,
// audio, D-Bus), which cost every start of the program several milliseconds,
// a headless run that never opens a window too. So nothing links SDL: the
// front end calls SDL's functions as ever, and each one here hands the call
// on to the library, which is opened on the first call or by LoadSdl.
// (Loading the whole window front end as a module would keep SDL out as
// well, but the module would have to find the program's own symbols in the
// executable, which a static toolkit does not export.)
//
// A call of an SDL function not yet in VIMO_SDL_FUNCTIONS (sdl_library.cpp)
// fails to link with "undefined reference to SDL_..."; its line there, one
// per function, mends that, and the compiler checks it against SDL's header.
#pragma once

#include <string>

constexpr const char* SdlLibraryName = "libSDL2-2.0.so.0";

// Opens the library and finds its functions; false with the reason.
bool LoadSdl(std::string& error);

// A symbol of the library or of one it brought with it (the X client
// library's, say); null when there is none or SDL cannot be loaded.
void* SdlSymbol(const char* name);
