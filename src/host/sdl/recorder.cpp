#include "host/sdl/recorder.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/common/keynames.h"

namespace {

struct RecorderState {
  std::FILE* file = nullptr;
  std::string path;
  bool failed = false;  // a write failed; the rest of the session is not kept
  uint32_t ticks = 0;   // the tick count written up to
  bool moveDue = false;
  int x = 0, y = 0;                  // the pending move
  int writtenX = -1, writtenY = -1;  // the position the script has set
  std::vector<BiosKey> keys;         // reached the buffer since the program last polled
};

RecorderState Recorder;

std::string WriteProblem(const std::string& path, int problem) {
  return "cannot write the record file \"" + path + "\": " + std::strerror(problem);
}

// Ends the recording after a write that failed, saying so once; the file
// keeps the lines written before.
void GiveUp(int problem) {
  std::fprintf(stderr, "vimo: %s\n", WriteProblem(Recorder.path, problem).c_str());
  std::fclose(Recorder.file);
  Recorder.file = nullptr;
  Recorder.failed = true;
}

// False after the line could not be written whole.
bool WriteLine(const std::string& line) {
  if (Recorder.file == nullptr) return false;
  // A session can end by a signal at any moment; every line is kept.
  errno = 0;
  if (std::fputs(line.c_str(), Recorder.file) < 0 || std::fputc('\n', Recorder.file) == EOF ||
      std::fflush(Recorder.file) != 0) {
    GiveUp(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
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

// The word a key is written as among others: its name, or its character,
// quoted where a bare word cannot hold it, or its raw entry.
std::string KeyWord(BiosKey key);

// Keys that reached the buffer while the program was busy with the ones
// before go in as one step, so the replay feeds them together as the live
// program found them.
void FlushKeys() {
  if (Recorder.keys.empty()) return;
  if (Recorder.keys.size() == 1) {
    WriteLine(KeyLine(Recorder.keys[0]));
  } else {
    std::string line = "keys";
    for (const BiosKey& key : Recorder.keys) {
      line += ' ';
      line += KeyWord(key);
    }
    WriteLine(line);
  }
  Recorder.keys.clear();
}

// A pending move was made while the tick count was the one written last
// (every record call flushes first when the count has moved on), so the
// move goes before the ticks counted since. Pending keys came before both.
void FlushPending(uint32_t ticks) {
  FlushKeys();
  FlushMove();
  FlushTicks(ticks);
}

std::string Hex(uint8_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", v);
  return text;
}

}  // namespace

namespace {

std::string KeyWord(BiosKey key) {
  // The toolkit reads a character key by its character alone, so a
  // character from the keypad or another key replays as the same character.
  const uint8_t c = key.character;
  if (c == ' ') return "Space";
  const std::string name = NameOfKey(key);
  if (!name.empty()) return name;
  if (c == '#') return "\"#\"";
  if (c == '"') return "\"\\\"\"";
  if (c > 0x20 && c <= 0x7E) return std::string(1, static_cast<char>(c));
  // A key without a name goes in raw, so that it replays as the same
  // buffer entry.
  return Hex(key.character) + " " + Hex(key.scanCode);
}

}  // namespace

std::string KeyLine(BiosKey key) {
  // A quoted character is a text of one character.
  const std::string word = KeyWord(key);
  std::string line = word[0] == '"' ? "type " : "key ";
  line += word;
  return line;
}

bool StartRecording(const std::string& path, uint32_t ticks, std::string& error) {
  Recorder = RecorderState{};
  Recorder.file = std::fopen(path.c_str(), "w");
  if (Recorder.file == nullptr) {
    error = WriteProblem(path, errno);
    return false;
  }
  Recorder.path = path;
  Recorder.ticks = ticks;
  // The first line goes out at once, so a file that takes no data (a full
  // disk, /dev/full) is refused before the session starts.
  errno = 0;
  if (std::fputs("# A session in the window, recorded for the headless runner (vimo --script).\n",
                 Recorder.file) < 0 ||
      std::fflush(Recorder.file) != 0) {
    error = WriteProblem(path, errno != 0 ? errno : EIO);
    std::fclose(Recorder.file);
    Recorder = RecorderState{};
    return false;
  }
  return true;
}

bool Recording() {
  return Recorder.file != nullptr;
}

void RecordMove(int x, int y, uint32_t ticks) {
  if (!Recording()) return;
  FlushKeys();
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
  // A move since the keys before this one ends their step. Ticks do not: a
  // handler that read the keys read them across the tick too, so the ticks
  // that came during a batch are written after it.
  if (Recorder.moveDue || (Recorder.keys.empty() && ticks != Recorder.ticks)) {
    FlushPending(ticks);
  }
  Recorder.keys.push_back(key);
}

void RecordSettled() {
  if (!Recording()) return;
  FlushKeys();
}

void RecordTicks(uint32_t ticks) {
  if (!Recording()) return;
  FlushPending(ticks);
}

bool RecordingFailed() {
  return Recorder.failed;
}

void StopRecording(int exitCode) {
  if (!Recording()) return;
  FlushKeys();
  if (!Recording()) return;
  if (exitCode >= 0 && !WriteLine("expect-exit " + std::to_string(exitCode))) return;
  if (std::fclose(Recorder.file) != 0) {
    Recorder.file = nullptr;
    std::fprintf(stderr, "vimo: %s\n", WriteProblem(Recorder.path, errno).c_str());
    Recorder.failed = true;
    return;
  }
  Recorder.file = nullptr;
}
