#include "host/sdl/recorder.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "host/common/keynames.h"

namespace {

struct RecorderState {
  std::FILE* file = nullptr;
  std::string path;
  uint32_t ticks = 0;  // the tick count written up to
  bool moveDue = false;
  int x = 0, y = 0;                  // the pending move
  int writtenX = -1, writtenY = -1;  // the position the script has set
};

RecorderState Recorder;

void WriteLine(const std::string& line) {
  std::fputs(line.c_str(), Recorder.file);
  std::fputc('\n', Recorder.file);
  // A session can end by a signal at any moment; every line is kept.
  std::fflush(Recorder.file);
}

void FlushTicks(uint32_t ticks) {
  const uint32_t due = ticks - Recorder.ticks;
  Recorder.ticks = ticks;
  if (due != 0) WriteLine("tick " + std::to_string(due));
}

void FlushMove() {
  if (!Recorder.moveDue) return;
  Recorder.moveDue = false;
  if (Recorder.x == Recorder.writtenX && Recorder.y == Recorder.writtenY) return;
  Recorder.writtenX = Recorder.x;
  Recorder.writtenY = Recorder.y;
  WriteLine("move " + std::to_string(Recorder.x) + " " + std::to_string(Recorder.y));
}

// A pending move was made while the tick count was the one written last
// (every record call flushes first when the count has moved on), so the
// move goes before the ticks counted since.
void FlushPending(uint32_t ticks) {
  FlushMove();
  FlushTicks(ticks);
}

std::string Hex(uint8_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", v);
  return text;
}

}  // namespace

std::string KeyLine(BiosKey key) {
  // The toolkit reads a character key by its character alone, so a
  // character from the keypad or another key replays as the same character.
  const uint8_t c = key.character;
  if (c == ' ') return "key Space";
  const std::string name = NameOfKey(key);
  if (!name.empty()) return "key " + name;
  if (c == '#') return "type \"#\"";
  if (c == '"') return "type \"\\\"\"";
  if (c > 0x20 && c <= 0x7E) return std::string("key ") + static_cast<char>(c);
  // A key without a name (a function key, Ctrl or Alt with a key) goes in
  // raw, so that it replays as the same buffer entry.
  return "key " + Hex(key.character) + " " + Hex(key.scanCode);
}

bool StartRecording(const std::string& path, uint32_t ticks, std::string& error) {
  Recorder = RecorderState{};
  Recorder.file = std::fopen(path.c_str(), "w");
  if (Recorder.file == nullptr) {
    error = "cannot write the record file \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  Recorder.path = path;
  Recorder.ticks = ticks;
  WriteLine("# A session in the window, recorded for the headless runner (vimo --script).");
  return true;
}

bool Recording() {
  return Recorder.file != nullptr;
}

void RecordMove(int x, int y, uint32_t ticks) {
  if (!Recording()) return;
  // A tick between two moves must land between them.
  if (ticks != Recorder.ticks) FlushPending(ticks);
  Recorder.moveDue = true;
  Recorder.x = x;
  Recorder.y = y;
}

void RecordButtons(uint16_t before, uint16_t after, int x, int y, uint32_t ticks) {
  if (!Recording()) return;
  RecordMove(x, y, ticks);
  FlushPending(ticks);
  constexpr std::array<const char*, 3> names = {"left", "right", "middle"};
  for (int b = 0; b < 3; ++b) {
    const uint16_t bit = static_cast<uint16_t>(1u << b);
    if ((before & bit) == (after & bit)) continue;
    WriteLine(std::string((after & bit) != 0 ? "down " : "up ") + names[b]);
  }
}

void RecordKey(BiosKey key, uint32_t ticks) {
  if (!Recording()) return;
  FlushPending(ticks);
  WriteLine(KeyLine(key));
}

void RecordTicks(uint32_t ticks) {
  if (!Recording()) return;
  FlushPending(ticks);
}

void StopRecording(int exitCode) {
  if (!Recording()) return;
  if (exitCode >= 0) WriteLine("expect-exit " + std::to_string(exitCode));
  std::fclose(Recorder.file);
  Recorder = RecorderState{};
}

void AbandonRecording() {
  if (!Recording()) return;
  std::fclose(Recorder.file);
  std::remove(Recorder.path.c_str());
  Recorder = RecorderState{};
}
