// RunProgram in the page: the stand-in PC at power-on, the web front end in
// the poll hook, and the program's body, which ends only by a halt. A page
// has no command line; its address asks for other graphics numbers for the
// run, as --graph-driver and --graph-mode do: ?graph-driver=N, ?graph-mode=N.
#include <emscripten.h>

#include "host/run/runprogram.h"
#include "host/web/web_frontend.h"
#include "platform/machine.h"
#include "platform/runtime.h"
#include "toolkit/start.h"

// The whole number the page's address gives for `name`, or `fallback`.
// clang-format off
EM_JS(int, PageAddressNumber, (const char* name, int fallback), {
  const v = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  const n = Number(v);
  return v.length > 0 && Number.isInteger(n) && n >= -32768 && n <= 32767 ? n : fallback;
});
// clang-format on

int RunProgram(const Program& program, int, char**) {
  RunningProgram = &program;
  ResetRunningProgram();
  StartGraphDriver = static_cast<int16_t>(PageAddressNumber("graph-driver", CompiledGraphDriver));
  StartGraphMode = static_cast<int16_t>(PageAddressNumber("graph-mode", CompiledGraphMode));
  const FrontEnd& page = WebFrontEnd();
  page.start(FrontEndOptions{});
  HostPollHook = page.pumpEvents;
  int code = RunMachine(RunningProgramBody);
  page.stop(code);
  return code;
}
