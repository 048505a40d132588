// The page's program: the stand-in PC at power-on, the web front end in the
// poll hook, and the program body, which ends only by a halt.
//
// The page's address may ask for other graphics numbers for the run, as the
// command line's --graph-driver and --graph-mode do: ?graph-driver=N,
// ?graph-mode=N.
#include <emscripten.h>

#include "app/startup.h"
#include "host/web/web_frontend.h"
#include "platform/machine.h"
#include "platform/runtime.h"

// The whole number the page's address gives for `name`, or `fallback`.
// clang-format off
EM_JS(int, PageAddressNumber, (const char* name, int fallback), {
  const v = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
  const n = Number(v);
  return v.length > 0 && Number.isInteger(n) && n >= -32768 && n <= 32767 ? n : fallback;
});
// clang-format on

int main() {
  ResetMachine();
  StartGraphDriver = static_cast<int16_t>(PageAddressNumber("graph-driver", CompiledGraphDriver));
  StartGraphMode = static_cast<int16_t>(PageAddressNumber("graph-mode", CompiledGraphMode));
  const FrontEnd& page = WebFrontEnd();
  page.start(FrontEndOptions{});
  HostPollHook = page.pumpEvents;
  int code = RunMachine(ProgramBody);
  page.stop(code);
  return code;
}
