// The session written as a script for the headless runner, so that running
// the script reproduces the session's screens.
//
// The runner has virtual time, so the timer ticks of the live session are
// written as `tick N` lines between the inputs, counted from the BIOS tick
// word: every input line is preceded by the ticks that came since the line
// before it. Moves are coalesced until something else is written, button
// changes become `down`/`up` lines and keys `key` (or `type` for the two
// characters a bare word cannot hold). Keys that reached the BIOS buffer
// while the program was still busy with the keys before them (it had not
// settled to wait for input in between) become one `keys` line, so the
// replay, which feeds each step to a settled program, feeds them together
// too. A key the runner has no name for is written raw,
// `key C S`, as the character code and scan code it put into the BIOS
// buffer.
#pragma once

#include <cstdint>
#include <string>

#include "host/sdl/keymap.h"

// Opens (truncates) the file and writes its first line; false with a
// one-line reason when it cannot be written. The window opens the file only
// once it is up, so a run refused before leaves the file as it was. `ticks`
// is the tick count the session starts from.
bool StartRecording(const std::string& path, uint32_t ticks, std::string& error);
bool Recording();

// Every line is written through at once and checked. A write that fails
// says so in one line on stderr and ends the recording; the file keeps the
// lines before it, and RecordingFailed is true from then on (until the next
// StartRecording), so the run can end with exit status 2.
bool RecordingFailed();

// Each input as it reaches the machine, with the tick count at that moment.
void RecordMove(int x, int y, uint32_t ticks);
void RecordButtons(uint16_t before, uint16_t after, int x, int y, uint32_t ticks);
void RecordKey(BiosKey key, uint32_t ticks);
// The program has settled and waits for input: the keys recorded since it
// last did reached it together, as one batch it was busy with, and are
// written as one step (`keys a b Tab`).
void RecordSettled();
// Writes what is pending (the last move and the ticks since the last line).
void RecordTicks(uint32_t ticks);

// Ends the script; with `exitCode` >= 0 an `expect-exit` line says how the
// program ended by itself.
void StopRecording(int exitCode);

// The script line that feeds one key to the runner: its name, its character,
// or its raw entry.
std::string KeyLine(BiosKey key);
