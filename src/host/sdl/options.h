// The window's options checked against what is in force when it opens: the
// size of the display, and whether the files it is asked to write can be
// written. The command line (host/cli) has read and range-checked them.
#pragma once

#include <string>

// False with a one-line reason in `error` when `path` cannot be written: its
// folder is missing or closed to us, or it is a folder itself. Leaves no file
// behind that was not there before.
bool CanWriteFile(const std::string& path, std::string& error);

// The scale the window opens at on a display whose usable area (what the
// window and its frame may cover) is `usableWidth` x `usableHeight`.
// `asked` 0 means the largest that fits. A scale asked for that does not fit
// is lowered to the largest that does, and `note` says so in one line;
// otherwise `note` is left empty.
int WindowScaleFor(int asked, int usableWidth, int usableHeight, std::string& note);
