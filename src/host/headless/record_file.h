// The random session's inputs, recorded as they are fed, in a scratch file
// the child shares with its parent through a mapping: each input lands in
// the file's pages at once, without a system call, and is kept however the
// child ends (a failed check, an abort, a signal), so the parent can replay
// and shrink what ran.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct RecordFile {
  int fd = -1;
  char* map = nullptr;
  std::size_t size = 0;      // bytes recorded
  std::size_t capacity = 0;  // bytes mapped; the file is as long, the rest zero
};

// Appends the text; a record that cannot grow ends the process, as a lost
// input would make its session impossible to replay.
void AppendToRecord(RecordFile& record, std::string_view text);

// All of a scratch file, read from its start: a child's record or its
// stderr, once it has ended.
std::string ReadFromStart(int fd);

// What a record file holds, given all the file's bytes: its text up to the
// zeros past the end of what was recorded.
std::string RecordedText(std::string fileText);
