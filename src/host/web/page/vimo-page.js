// The page's half of the web front end.
//
// It makes an instance of the program (vimo.js, the WebAssembly build) and
// serves it as its host: the program calls wait, yieldTurn, requestFrame and
// halted on it from its polls (web_frontend.cpp). In return the page feeds
// the program pointer and key events through the exported entry points, draws
// its frames into the screen canvas (whole-number scale, nearest-neighbour),
// draws the driver's pointer on a canvas above it, and, when the program
// halts, says how it ended and offers to start again with a fresh instance.
//
// Query options: clock=stopped delivers no ticks but those asked for through
// vimoPage.tick (the end-to-end test steps time as the headless runner does);
// scale=N fixes the scale.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const clockStopped = params.get('clock') === 'stopped';
  const fixedScale = Math.max(0, Math.floor(Number(params.get('scale')) || 0));

  const box = document.getElementById('screen-box');
  const screen = document.getElementById('screen');
  const pointer = document.getElementById('pointer');
  const status = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const restart = document.getElementById('restart');
  const screenContext = screen.getContext('2d', { alpha: false });
  const pointerContext = pointer.getContext('2d');

  const ScreenWidth = 640;
  const ShownHeight = 480;  // the 350-line mode is stretched to 4:3 too
  const KeyTextBytes = 32;
  const encoder = new TextEncoder();

  // The running instance, or null before it is ready and after it halted.
  let program = null;
  let host = null;
  const page = {
    exitCode: null,
    firstFrameMs: null,
    starts: 0,
  };

  // Positions the screen at the largest whole scale of device pixels that
  // fits the window, centred on a whole device pixel.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const availWidth = window.innerWidth * dpr;
    const availHeight = window.innerHeight * dpr;
    const fit = Math.floor(Math.min(availWidth / ScreenWidth, availHeight / ShownHeight));
    const scale = fixedScale || Math.max(1, fit);
    const width = ScreenWidth * scale;
    const height = ShownHeight * scale;
    for (const c of [screen, pointer]) {
      c.style.width = `${width / dpr}px`;
      c.style.height = `${height / dpr}px`;
    }
    box.style.left = `${Math.max(0, Math.floor((availWidth - width) / 2)) / dpr}px`;
    box.style.top = `${Math.max(0, Math.floor((availHeight - height) / 2)) / dpr}px`;
  }

  function drawPointer(m) {
    pointerContext.clearRect(0, 0, pointer.width, pointer.height);
    if (m._WebPointerShown()) {
      pointerContext.drawImage(VimoArrow, m._WebPointerX(), m._WebPointerY());
    }
  }

  // Shows the program's current frame if it changed since the last one.
  function present() {
    const m = program;
    if (!m) return;
    const changed = m._WebPresent();
    if (changed & 1) {
      const height = m._WebFrameHeight();
      if (screen.height !== height) {
        screen.height = height;
        pointer.height = height;
        layout();
      }
      const pixels = new Uint8ClampedArray(m.HEAPU8.buffer, m._WebFramePixels(),
                                           ScreenWidth * height * 4);
      const rect = new Int32Array(m.HEAPU8.buffer, m._WebChangedRect(), 4);
      screenContext.putImageData(new ImageData(pixels, ScreenWidth, height), 0, 0,
                                 rect[0], rect[1], rect[2], rect[3]);
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now();
    }
    if (changed & 2) drawPointer(m);
  }

  // The host object of one instance. The program calls into it from its
  // polls; everything that calls the program back runs later, from a task or
  // a microtask, once the program is suspended.
  function makeHost() {
    let wake = null;           // ends the program's current wait
    let yielding = null;       // resumes the program after a yield
    let framePending = false;
    let hasHalted = false;
    let settleWaiters = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      const resume = yielding;
      yielding = null;
      if (resume) resume();
    };

    function checkSettled() {
      if (!wake || !program || settleWaiters.length === 0) return;
      if (!program._WebSettled()) return;
      present();
      const waiters = settleWaiters;
      settleWaiters = [];
      waiters.forEach((resolve) => resolve());
    }

    return {
      clockStopped,
      // Suspends the program until an input event or `ms` milliseconds.
      wait(ms) {
        return new Promise((resolve) => {
          const timer = setTimeout(() => finish(0), ms);
          function finish(woken) {
            clearTimeout(timer);
            wake = null;
            resolve(woken);
          }
          wake = finish;
          queueMicrotask(checkSettled);
        });
      },
      // Lets the page handle its events and draw, then resumes at once.
      yieldTurn() {
        return new Promise((resolve) => {
          yielding = resolve;
          channel.port2.postMessage(0);
        });
      },
      requestFrame() {
        if (framePending) return;
        framePending = true;
        requestAnimationFrame(() => {
          framePending = false;
          present();
        });
      },
      halted(code) {
        hasHalted = true;
        channel.port1.close();
        queueMicrotask(() => ended(code));
      },
      // A program refused at start-up halts before its instance is ready.
      get hasHalted() {
        return hasHalted;
      },
      programReady() {
        queueMicrotask(checkSettled);
      },
      wakeProgram() {
        if (wake) wake(1);
      },
      // Resolves when the program waits with nothing queued, its frame shown.
      settled() {
        return new Promise((resolve) => {
          settleWaiters.push(resolve);
          checkSettled();
        });
      },
    };
  }

  function ended(code) {
    present();
    program = null;
    page.exitCode = code;
    statusText.textContent = `The program ended with exit code ${code}.`;
    restart.hidden = false;
    status.hidden = false;
    box.hidden = true;
    restart.focus();
  }

  function start() {
    page.exitCode = null;
    page.starts += 1;
    status.hidden = true;
    restart.hidden = true;
    box.hidden = false;
    screen.height = ShownHeight;
    pointer.height = ShownHeight;
    layout();
    const h = makeHost();
    host = h;
    createVimo({ vimoHost: h }).then((m) => {
      // The instance's main is already running; it suspends at its first poll.
      if (host !== h || h.hasHalted) return;
      program = m;
      present();
      h.programReady();
    }).catch((e) => {
      statusText.textContent = `The program could not start: ${e}`;
      status.hidden = false;
    });
  }

  // Input. Pointer positions go over as positions in the canvas's box; the
  // program maps them to driver coordinates.
  function sendPointer(e) {
    const m = program;
    if (!m) return;
    const r = screen.getBoundingClientRect();
    m._WebMouse(e.clientX - r.left, e.clientY - r.top, r.width, r.height, e.buttons);
    host.wakeProgram();
  }

  screen.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    try {
      // A drag that leaves the canvas is still the program's.
      screen.setPointerCapture(e.pointerId);
    } catch {
      // A pointer the browser does not track (a synthetic event) is not captured.
    }
    sendPointer(e);
  });
  screen.addEventListener('pointermove', sendPointer);
  screen.addEventListener('pointerup', sendPointer);
  screen.addEventListener('pointercancel', (e) => {
    const m = program;
    if (!m) return;
    const r = screen.getBoundingClientRect();
    m._WebMouse(e.clientX - r.left, e.clientY - r.top, r.width, r.height, 0);
    host.wakeProgram();
  });
  screen.addEventListener('contextmenu', (e) => e.preventDefault());

  function writeKeyText(m, offset, text) {
    const bytes = encoder.encode(text).subarray(0, KeyTextBytes - 1);
    const at = m._WebKeyText() + offset;
    m.HEAPU8.set(bytes, at);
    m.HEAPU8[at + bytes.length] = 0;
  }

  window.addEventListener('keydown', (e) => {
    const m = program;
    if (!m || e.metaKey || e.isComposing) return;
    writeKeyText(m, 0, e.key);
    writeKeyText(m, KeyTextBytes, e.code);
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                      (e.getModifierState('AltGraph') ? 8 : 0);
    if (m._WebKey(modifiers)) {
      // The key is the program's: Tab and Shift-Tab stay in the page.
      e.preventDefault();
      host.wakeProgram();
    }
  });

  window.addEventListener('resize', layout);
  restart.addEventListener('click', start);

  // For the end-to-end test and for measuring.
  window.vimoPage = {
    get exitCode() { return page.exitCode; },
    get firstFrameMs() { return page.firstFrameMs; },
    get starts() { return page.starts; },
    get running() { return program !== null; },
    settled() { return host.settled(); },
    tick(count) {
      if (!program) return;
      program._WebTicks(count);
      host.wakeProgram();
    },
    biosTicks() { return program ? program._WebBiosTicks() : 0; },
  };

  start();
})();
