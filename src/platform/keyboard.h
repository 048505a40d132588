// The BIOS keyboard buffer in the data area and the run-time library's
// keyboard functions on top of it. The buffer is the ring of sixteen two-byte
// entries at 0040:001E, with its head word at 0040:001A and its tail word at
// 0040:001C; it holds at most 15 keys.
#pragma once

#include <cstdint>

// Appends a key (character, scan code) at the tail, as the keyboard interrupt
// would. A key arriving at a full buffer is dropped and false returned.
bool PushKey(uint8_t character, uint8_t scanCode);

// Number of keys in the buffer.
int KeysInBuffer();

// Run-time library: true while a key, or the second half of an extended key,
// is pending.
bool KeyPressed();

// Run-time library: the character of the next key, removing it; 0 for an
// extended key, whose scan code the next call returns. Waits for a key when
// none is pending (polling the host).
uint8_t ReadKey();

// Power-on: an empty buffer and no half-read extended key.
void ResetKeyboard();
