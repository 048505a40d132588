// The BIOS keyboard ring in the data area, and the run-time library's
// key-pressed and read-key on top of it.
#include "platform/keyboard.h"

#include "platform/machine.h"
#include "platform/memory.h"

namespace {

// The scan code of an extended key whose 0 ReadKey has already returned.
bool ScanPending = false;
uint8_t PendingScan = 0;

uint16_t Head() {
  return PeekW(BiosDataSeg, KbdHeadOff);
}
uint16_t Tail() {
  return PeekW(BiosDataSeg, KbdTailOff);
}

uint16_t NextSlot(uint16_t at) {
  at = static_cast<uint16_t>(at + 2);
  return at >= KbdBufferEnd ? KbdBufferOff : at;
}

void Poll() {
  if (HostPollHook != nullptr) HostPollHook(PollKind::Keyboard);
}

}  // namespace

bool PushKey(uint8_t character, uint8_t scanCode) {
  const uint16_t tail = Tail();
  const uint16_t next = NextSlot(tail);
  // One slot always stays free, so that head = tail means empty.
  if (next == Head()) return false;
  PokeB(BiosDataSeg, tail, character);
  PokeB(BiosDataSeg, static_cast<uint16_t>(tail + 1), scanCode);
  PokeW(BiosDataSeg, KbdTailOff, next);
  return true;
}

int KeysInBuffer() {
  const int entries = (KbdBufferEnd - KbdBufferOff) / 2;
  const int diff = (int(Tail()) - int(Head())) / 2;
  return (diff + entries) % entries;
}

bool KeyPressed() {
  Poll();
  return ScanPending || Head() != Tail();
}

uint8_t ReadKey() {
  if (ScanPending) {
    ScanPending = false;
    return PendingScan;
  }
  // Nothing but the host can put a key into the buffer, so waiting is polling.
  while (Head() == Tail()) Poll();
  const uint16_t head = Head();
  const uint8_t character = PeekB(BiosDataSeg, head);
  const uint8_t scan = PeekB(BiosDataSeg, static_cast<uint16_t>(head + 1));
  PokeW(BiosDataSeg, KbdHeadOff, NextSlot(head));
  if (character == 0) {
    ScanPending = true;
    PendingScan = scan;
  }
  return character;
}

void ResetKeyboard() {
  ScanPending = false;
  PendingScan = 0;
  PokeW(BiosDataSeg, KbdHeadOff, KbdBufferOff);
  PokeW(BiosDataSeg, KbdTailOff, KbdBufferOff);
}
