// The random session's record: what the child appended is there for the
// parent however the child ended, past the first mapping's size too.
#include "host/headless/record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(RecordFile, WhatTheChildAppendedOutlivesItsCrash) {
  FILE* scratch = std::tmpfile();
  ASSERT_NE(scratch, nullptr);
  const int fd = fileno(scratch);
  // Enough lines to need more than the first mapping.
  const std::string line = std::string(1000, 'x') + "\n";
  constexpr int Lines = 3000;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RecordFile record;
    record.fd = fd;
    for (int i = 0; i < Lines; ++i) AppendToRecord(record, line);
    AppendToRecord(record, "last\n");
    raise(SIGKILL);  // no exit handlers, no flushing: as a crash ends it
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string text = RecordedText(ReadFromStart(fd));
  EXPECT_EQ(text.size(), Lines * line.size() + 5);
  EXPECT_EQ(text.substr(text.size() - 5), "last\n");
  EXPECT_EQ(text.find('\0'), std::string::npos);
  std::fclose(scratch);
}

TEST(RecordFile, AnEmptyRecordReadsAsNothing) {
  EXPECT_EQ(RecordedText(std::string(64, '\0')), "");
  EXPECT_EQ(RecordedText("a\nb\n" + std::string(8, '\0')), "a\nb\n");
}

}  // namespace
