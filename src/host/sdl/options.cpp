#include "host/sdl/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/sdl/viewport.h"

namespace {

// Room left for the window's title bar and frame when the scale is chosen.
constexpr int TitleBarAllowance = 48;

}  // namespace

bool CanWriteFile(const std::string& path, std::string& error) {
  const auto refuse = [&](const char* why) {
    error = "cannot write \"" + path + "\": " + why;
    return false;
  };
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return refuse("it is a folder");
    if (access(path.c_str(), W_OK) != 0) return refuse(std::strerror(errno));
    return true;
  }
  // The only sure test of a new file is to make it; it is taken away again,
  // so a run that ends before writing leaves nothing.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return refuse(std::strerror(errno));
  close(fd);
  unlink(path.c_str());
  return true;
}

int WindowScaleFor(int asked, int usableWidth, int usableHeight, std::string& note) {
  note.clear();
  const int fitting = LargestScaleFitting(usableWidth, usableHeight - TitleBarAllowance, MaxScale);
  if (asked == 0) return fitting;
  if (asked <= fitting) return asked;
  note = "--scale " + std::to_string(asked) + " does not fit the display (" +
         std::to_string(usableWidth) + " x " + std::to_string(usableHeight) + "); using " +
         std::to_string(fitting);
  return fitting;
}
