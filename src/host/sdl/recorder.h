// The session written as a script for the headless runner, so that running
// the script reproduces the session's screens.
//
// The runner has virtual time, so the timer ticks of the live session are
// written as `tick N` lines between the inputs, counted from the BIOS tick
// word: every input line is preceded by the ticks that came since the line
// before it. Moves are coalesced until something else is written, button
// changes become `down`/`up` lines and keys `key` (or `type` for the two
// characters a bare word cannot hold). Keys that reached the BIOS buffer
// between two polls of the program become one `keys` line, so the replay
// feeds them together too. A key the runner has no name for is written raw,
// `key C S`, as the character code and scan code it put into the BIOS
// buffer.
#pragma once

#include <cstdint>
#include <string>

#include "host/sdl/keymap.h"

// Opens (truncates) the file; false with a one-line reason when it cannot be
// written. `ticks` is the tick count the session starts from.
bool StartRecording(const std::string& path, uint32_t ticks, std::string& error);
bool Recording();

// Each input as it reaches the machine, with the tick count at that moment.
void RecordMove(int x, int y, uint32_t ticks);
void RecordButtons(uint16_t before, uint16_t after, int x, int y, uint32_t ticks);
void RecordKey(BiosKey key, uint32_t ticks);
// The program polled: the keys recorded since its last poll reached the
// buffer together, and are written as one step (`keys a b Tab`).
void RecordPoll();
// Writes what is pending (the last move and the ticks since the last line).
void RecordTicks(uint32_t ticks);

// Ends the script; with `exitCode` >= 0 an `expect-exit` line says how the
// program ended by itself.
void StopRecording(int exitCode);

// Ends a recording that never started its session: the file goes.
void AbandonRecording();

// The script line that feeds one key to the runner: its name, its character,
// or its raw entry.
std::string KeyLine(BiosKey key);
