/*
 * Appends text to a memory-mapped file that grows by doubling, and later recovers it by cutting
 * the file's bytes at the first zero.
 */
#include "host/headless/record_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t FirstCapacity = std::size_t{1} << 20;

// The file made long enough for `needed` bytes and mapped whole.
void Grow(RecordFile& record, std::size_t needed) {
  // Needing 1,048,577 bytes, one past the first capacity, gives 2,097,152.
  std::size_t capacity = std::max(record.capacity, FirstCapacity);
  while (capacity < needed) capacity *= 2;
  if (record.map != nullptr) munmap(record.map, record.capacity);
  record.map = nullptr;
  // Lengthening comes before any write through the new mapping, as touching a page wholly past the
  // file's end raises SIGBUS; the added bytes are zero, which RecordedText relies on.
  if (ftruncate(record.fd, static_cast<off_t>(capacity)) != 0) std::abort();
  void* map = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, record.fd, 0);
  if (map == MAP_FAILED) std::abort();
  record.map = static_cast<char*>(map);
  record.capacity = capacity;
}

}  // namespace

void AppendToRecord(RecordFile& record, std::string_view text) {
  if (record.size + text.size() > record.capacity) Grow(record, record.size + text.size());
  std::memcpy(record.map + record.size, text.data(), text.size());
  record.size += text.size();
}

std::string ReadFromStart(int fd) {
  std::string text;
  // Writes through a descriptor shared across fork move this offset too, so reading must rewind
  // first.
  lseek(fd, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  return text;
}

std::string RecordedText(std::string fileText) {
  // Inputs are lines of text: the first zero byte is where recording stopped.
  const std::size_t end = fileText.find('\0');
  // A record that exactly fills its file has no zero and is kept whole.
  if (end != std::string::npos) fileText.resize(end);
  return fileText;
}
