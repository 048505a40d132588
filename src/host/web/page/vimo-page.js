// The page's half of the web front end.
//
// It makes an instance of the program (vimo.js, the WebAssembly build) and
// serves it as its host: the program calls wait, yieldTurn, requestFrame and
// halted on it from its polls (web_frontend.cpp). In return the page feeds
// the program pointer and key events through the exported entry points, draws
// its frames into the screen canvas, shows that canvas as large as fits
// (screen-fit.js), draws the driver's pointer on a canvas above it, and, when
// the program halts, says how it ended and offers to start again with a fresh
// instance. On a touch screen a finger is the mouse, and the phone's keyboard
// and a row of keys it lacks type for the program (soft-keys.js).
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
  const view = document.getElementById('view');
  const enlarged = document.getElementById('enlarged');
  const pointer = document.getElementById('pointer');
  const keys = document.getElementById('keys');
  const status = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const restart = document.getElementById('restart');
  const screenContext = screen.getContext('2d', { alpha: false });
  const viewContext = view.getContext('2d', { alpha: false });
  const enlargedContext = enlarged.getContext('2d', { alpha: false });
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

  // How the screen is shown now (VimoFit.place).
  let fit = VimoFit.place(ScreenWidth, ShownHeight, 1, ShownHeight, 1);

  // The screen's place: as large as fits the window, centred. With the row
  // of keys shown, the screen goes at the top with the row below it (where
  // a phone's keyboard leaves them both in sight), or, when that gives a
  // larger screen (a phone held sideways), with the row beside it.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const width = window.innerWidth;
    const height = window.innerHeight;
    const rows = screen.height;
    let place = VimoFit.place(width, height, dpr, rows, fixedScale);
    if (!keys.hidden) {
      keys.className = '';
      keys.style.gridTemplateRows = '';
      keys.style.width = `${width}px`;
      const below = VimoFit.place(width, Math.max(1, height - keys.offsetHeight), dpr, rows, fixedScale);
      keys.className = 'side';
      keys.style.width = '';
      keys.style.gridTemplateRows = `repeat(${Math.max(1, Math.floor((height - 4) / 44))}, 40px)`;
      const side = VimoFit.place(Math.max(1, width - keys.offsetWidth), height, dpr, rows, fixedScale);
      if (side.width > below.width) {
        place = side;
        keys.style.left = `${side.left + side.width}px`;
        keys.style.top = `${Math.max(0, (height - keys.offsetHeight) / 2)}px`;
      } else {
        place = { ...below, top: 0 };
        keys.className = '';
        keys.style.gridTemplateRows = '';
        keys.style.width = `${width}px`;
        keys.style.left = '0px';
        keys.style.top = `${below.height}px`;
      }
    }
    fit = place;
    box.style.width = `${place.width}px`;
    box.style.height = `${place.height}px`;
    box.style.left = `${place.left}px`;
    box.style.top = `${place.top}px`;
    box.classList.toggle('reduced', place.smooth);
    const pointerWidth = place.smooth ? ScreenWidth * place.prescaleX : ScreenWidth;
    const pointerHeight = place.smooth ? rows * place.prescaleY : rows;
    if (pointer.width !== pointerWidth || pointer.height !== pointerHeight) {
      pointer.width = pointerWidth;
      pointer.height = pointerHeight;
    }
    if (place.smooth) {
      view.width = place.viewWidth;
      view.height = place.viewHeight;
      enlarged.width = place.twoStep ? ScreenWidth * place.prescaleX : 1;
      enlarged.height = place.twoStep ? rows * place.prescaleY : 1;
      // Before the program's first frame there is nothing to copy, and the
      // copy would only hold up the program's start.
      if (program) drawView(0, 0, ScreenWidth, rows);
    } else {
      // A canvas not shown keeps no enlarged copy.
      view.width = 1;
      view.height = 1;
      enlarged.width = 1;
      enlarged.height = 1;
    }
    if (program) drawPointer(program);
  }

  // Copies a rectangle of the screen canvas, enlarged, into the view that
  // the browser reduces smoothly; in two steps, into the enlargement, which
  // is then reduced smoothly into the view as a whole (a part reduced alone
  // would blend its edges with nothing).
  function drawView(x, y, width, height) {
    if (!fit.smooth) return;
    const into = fit.twoStep ? enlargedContext : viewContext;
    into.imageSmoothingEnabled = false;
    const kx = fit.prescaleX;
    const ky = fit.prescaleY;
    into.drawImage(screen, x, y, width, height, x * kx, y * ky, width * kx, height * ky);
    if (!fit.twoStep) return;
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'low';
    viewContext.drawImage(enlarged, 0, 0, view.width, view.height);
  }

  function drawPointer(m) {
    pointerContext.clearRect(0, 0, pointer.width, pointer.height);
    if (m._WebPointerShown()) {
      const kx = fit.smooth ? fit.prescaleX : 1;
      const ky = fit.smooth ? fit.prescaleY : 1;
      pointerContext.imageSmoothingEnabled = false;
      const arrow = VimoArrow.of(m);
      pointerContext.drawImage(arrow, m._WebPointerX() * kx, m._WebPointerY() * ky,
                               arrow.width * kx, arrow.height * ky);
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
      drawView(rect[0], rect[1], rect[2], rect[3]);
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
    document.body.classList.add('ended');
    restart.focus();
  }

  function start() {
    page.exitCode = null;
    page.starts += 1;
    status.hidden = true;
    restart.hidden = true;
    box.hidden = false;
    document.body.classList.remove('ended');
    screen.height = ShownHeight;
    pointer.height = ShownHeight;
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
    // The program loads meanwhile.
    layout();
  }

  // Input. Pointer positions go over as positions in the screen's box; the
  // program maps them to driver coordinates. Only the first finger of a
  // touch is the mouse.
  function sendPointer(clientX, clientY, buttons) {
    const m = program;
    if (!m) return;
    const r = box.getBoundingClientRect();
    m._WebMouse(clientX - r.left, clientY - r.top, r.width, r.height, buttons);
    host.wakeProgram();
  }

  // Where each pointer was last seen, and whether it has moved far enough
  // since it went down to be a drag rather than a tap.
  const TapSlop = 10;  // CSS pixels
  const pointers = new Map();

  function track(e) {
    const p = pointers.get(e.pointerId) || { downX: e.clientX, downY: e.clientY, dragged: false };
    p.x = e.clientX;
    p.y = e.clientY;
    if (Math.hypot(p.x - p.downX, p.y - p.downY) > TapSlop) p.dragged = true;
    pointers.set(e.pointerId, p);
    return p;
  }

  // A touch (or pen) shows the row of keys, once the press it belongs to
  // has ended, so that the screen does not move under it.
  function touched(e) {
    if (e.pointerType === 'mouse' || !keys.hidden) return;
    keys.hidden = false;
    layout();
  }

  // A second finger on the screen is not the mouse.
  function firstFinger(e) {
    return e.pointerType !== 'touch' || e.isPrimary;
  }

  box.addEventListener('pointerdown', (e) => {
    if (!firstFinger(e)) return;
    e.preventDefault();
    try {
      // A drag that leaves the canvas is still the program's.
      box.setPointerCapture(e.pointerId);
    } catch {
      // A pointer the browser does not track (a synthetic event) is not captured.
    }
    pointers.delete(e.pointerId);
    track(e);
    sendPointer(e.clientX, e.clientY, e.buttons);
  });
  box.addEventListener('pointermove', (e) => {
    if (!firstFinger(e)) return;
    track(e);
    sendPointer(e.clientX, e.clientY, e.buttons);
  });
  box.addEventListener('pointerup', (e) => {
    if (!firstFinger(e)) return;
    const p = track(e);
    pointers.delete(e.pointerId);
    sendPointer(e.clientX, e.clientY, e.buttons);
    // A tap opens the phone's keyboard (only a tap's own handler may).
    if (e.pointerType !== 'mouse' && !p.dragged) softKeys.open({ again: false });
    touched(e);
  });
  // The browser took the pointer back (a gesture of its own, a touch that
  // became a scroll): the press ends where the pointer was last seen. The
  // event itself carries no position.
  box.addEventListener('pointercancel', (e) => {
    const p = pointers.get(e.pointerId);
    pointers.delete(e.pointerId);
    if (!p) return;
    sendPointer(p.x, p.y, 0);
    touched(e);
  });
  box.addEventListener('contextmenu', (e) => e.preventDefault());

  function writeKeyText(m, offset, text) {
    const bytes = encoder.encode(text).subarray(0, KeyTextBytes - 1);
    const at = m._WebKeyText() + offset;
    m.HEAPU8.set(bytes, at);
    m.HEAPU8[at + bytes.length] = 0;
  }

  // One key press, named as a keydown names it: the produced key, the
  // physical key ('' when unknown) and the modifiers (bit 0 Shift, bit 1
  // Ctrl, bit 2 Alt, bit 3 AltGr). True when the key went to the program.
  function sendKey(key, code, modifiers) {
    const m = program;
    if (!m) return false;
    writeKeyText(m, 0, key);
    writeKeyText(m, KeyTextBytes, code);
    if (!m._WebKey(modifiers)) return false;
    host.wakeProgram();
    return true;
  }

  // Text typed without keys (a phone's keyboard, an input method): each
  // character goes over as the key a US keyboard types it with, or, beyond
  // ASCII, with no key, in code page 437 where it has the character.
  function typeText(text) {
    const m = program;
    if (!m) return;
    let given = 0;
    for (const ch of text) {
      writeKeyText(m, 0, ch);
      given += m._WebText();
    }
    if (given > 0) host.wakeProgram();
  }

  window.addEventListener('keydown', (e) => {
    // Key code 229: the key belongs to an input method or a phone's
    // keyboard, whose text arrives as input events (soft-keys.js).
    if (e.metaKey || e.isComposing || e.keyCode === 229) return;
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                      (e.getModifierState('AltGraph') ? 8 : 0);
    // The key is the program's: Tab and Shift-Tab stay in the page.
    if (sendKey(e.key, e.code, modifiers)) e.preventDefault();
  });

  const softKeys = VimoSoftKeys.attach({
    input: document.getElementById('typing'),
    row: keys,
    keyboardButton: document.getElementById('keyboard'),
    send: (key, code, shift) => sendKey(key, code, shift ? 1 : 0),
    type: typeText,
  });
  // A phone or tablet shows the row from the start.
  if (window.matchMedia('(any-pointer: coarse)').matches) keys.hidden = false;

  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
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
