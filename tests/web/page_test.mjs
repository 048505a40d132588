// Drives the web page in Debian's headless Chromium through a runner script
// and compares the canvas with the headless runner's screenshots of the same
// script, pixel for pixel.
//
//   node page_test.mjs PAGE_DIR SHOTS_DIR SCRIPT...
//
// PAGE_DIR is the built page; each SCRIPT is a scenario in the runner's
// script language (move, down, up, click, drag, key, type, tick, shot), whose shots
// the runner wrote into SHOTS_DIR/NAME/ (NAME: the script's file name without
// .vimo). The page runs with its clock stopped and steps time by the script's
// ticks, as the runner does, and every command waits for the program to
// settle, as the runner's do.
//
// A script's "#!" comments tell the test more (the runner skips them; the
// runner's own options are its "# options: ..." line):
//   #! address QUERY       the page's query for it, such as graph-mode=1
//   #! device phone        run it on a phone's touch screen (see below)
//   #! together X Y SHOT   a click at (X, Y) from the start opens what SHOT shows
//   #! quit X Y [X Y ...]  clicks from the start that end the program
//
// A desktop script runs with the mouse and the keyboard in a large window,
// and again in a window 390 pixels wide. A phone script runs on a touch
// screen of 390 x 844 CSS pixels (3 device pixels each): a click is a tap, a
// drag a finger moving, text goes in as the phone's keyboard inserts it, and
// keys are the page's row of keys. It runs three times: as it stands, with
// its text composed by the keyboard (as a predicting keyboard does), and with
// each drag ended by the browser cancelling the touch instead of a release.
//
// Besides the scenarios it checks what only the page does: Tab stays in the
// page, the host's cursor is hidden and the driver's pointer drawn, a press
// and a release that both arrive while the program is suspended are both
// seen, the clock ticks on its own when not stopped, a halt says its exit
// code and starts again, the screen fits a phone held either way, a tap
// opens the phone's keyboard, and a long press opens no menu.
//
// Exit status: 0 passed, 1 failed, 77 Chromium cannot start (skipped).
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, join } from 'node:path';

import { startPageServer } from './page_server.mjs';

const Skipped = 77;
const [pageDir, shotsRoot, ...scriptFiles] = process.argv.slice(2);
if (!pageDir || !shotsRoot || scriptFiles.length === 0) {
  console.error('usage: node page_test.mjs PAGE_DIR SHOTS_DIR SCRIPT...');
  process.exit(2);
}

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes += 1;
    console.log(`ok: ${what}`);
  } else {
    failures += 1;
    console.log(`FAILED: ${what}`);
  }
}

// The script's commands, with their line numbers, and its "#!" directives.
function parseScript(file) {
  const steps = [];
  const directives = {};
  readFileSync(file, 'utf8').split('\n').forEach((raw, i) => {
    if (raw.startsWith('#!')) {
      const [name, ...rest] = raw.slice(2).trim().split(/\s+/);
      directives[name] = rest;
      return;
    }
    const line = raw.replace(/#.*$/, '').trim();
    if (!line) return;
    const m = line.match(/^(\S+)\s*(.*)$/);
    steps.push({ line: i + 1, command: m[1], rest: m[2] });
  });
  const name = basename(file).replace(/\.vimo$/, '');
  return { file, name, steps, directives, shots: join(shotsRoot, name),
           query: directives.address ? `&${directives.address.join('&')}` : '' };
}

const KeyNames = {
  Tab: 'Tab', 'Shift-Tab': 'Shift+Tab', Enter: 'Enter', Backspace: 'Backspace',
  Delete: 'Delete', Home: 'Home', End: 'End', Left: 'ArrowLeft', Right: 'ArrowRight',
  Up: 'ArrowUp', Down: 'ArrowDown', Escape: 'Escape', Space: 'Space',
};

// The screens the page is tried on.
const Devices = {
  desktop: { viewport: { width: 1400, height: 1040 } },
  narrow: { viewport: { width: 390, height: 844 } },
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};

async function launch() {
  let chromium;
  // The driver is installed outside the source tree, in VIMO_NODE_DIR
  // (scripts/install-deps.sh test), or found beside this file.
  const from = process.env.VIMO_NODE_DIR ? join(process.env.VIMO_NODE_DIR, 'package.json')
                                         : import.meta.url;
  try {
    ({ chromium } = createRequire(from)('playwright-core'));
  } catch (e) {
    console.error(`playwright-core is missing (scripts/install-deps.sh test installs it): ${e.message}`);
    process.exit(1);
  }
  const executablePath = process.env.VIMO_CHROMIUM || '/usr/bin/chromium';
  try {
    return await chromium.launch({
      executablePath,
      headless: true,
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
  } catch (e) {
    console.log(`SKIPPED: Chromium (${executablePath}) cannot start: ${e.message.split('\n')[0]}`);
    process.exit(Skipped);
  }
}

// One browser context per kind of screen, made when first needed.
const contexts = new Map();
async function contextFor(browser, device) {
  if (!contexts.has(device)) contexts.set(device, await browser.newContext(Devices[device]));
  return contexts.get(device);
}

async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => check(false, `no error in the page (${e.message})`));
  await page.goto(url);
  await page.waitForFunction(() => window.vimoPage && window.vimoPage.running);
  await settle(page);
  return page;
}

function settle(page) {
  return page.evaluate(() => window.vimoPage.settled());
}

// Driver position (x, y) in page coordinates: the middle of that pixel.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    const c = document.getElementById('screen');
    return { left: b.left, top: b.top, width: b.width, height: b.height, rows: c.height };
  });
  return [r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / r.rows];
}

// Pixels of the screen canvas that differ from the PNG (decoded by the browser
// with no colour conversion).
function compareWithPng(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                           { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const screen = document.getElementById('screen');
    if (bitmap.width !== screen.width || bitmap.height !== screen.height) {
      return { differ: -1, size: `${screen.width}x${screen.height} vs ${bitmap.width}x${bitmap.height}` };
    }
    const expected = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    expected.drawImage(bitmap, 0, 0);
    const e = expected.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const a = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    let differ = 0;
    let first = null;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== e[i] || a[i + 1] !== e[i + 1] || a[i + 2] !== e[i + 2]) {
        differ += 1;
        if (!first) first = { x: (i / 4) % screen.width, y: Math.floor(i / 4 / screen.width) };
      }
    }
    return { differ, first };
  }, png.toString('base64'));
}

// Shown smaller than its own size, the screen is seen through the view, the
// picture enlarged by whole numbers (or reduced from that enlargement): each
// of the enlargement's blocks must hold the picture's pixel. The number of
// pixels that do not, or null when the screen is shown at a whole scale.
function viewDiffersFromScreen(page) {
  return page.evaluate(() => {
    if (!document.getElementById('screen-box').classList.contains('reduced')) return null;
    const screen = document.getElementById('screen');
    const a = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const enlarged = document.getElementById('enlarged');
    const view = enlarged.width > 1 ? enlarged : document.getElementById('view');
    const kx = view.width / screen.width;
    const ky = view.height / screen.height;
    const v = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    let viewDiffers = Number.isInteger(kx) && Number.isInteger(ky) ? 0 : -1;
    for (let y = 0; viewDiffers >= 0 && y < screen.height; y++) {
      for (let x = 0; x < screen.width; x++) {
        const i = (y * screen.width + x) * 4;
        const j = ((y * ky + (ky >> 1)) * view.width + x * kx + (kx >> 1)) * 4;
        if (a[i] !== v[j] || a[i + 1] !== v[j + 1] || a[i + 2] !== v[j + 2]) viewDiffers += 1;
      }
    }
    return viewDiffers;
  });
}

// The mouse and the physical keyboard, as on a desktop.
function mouseAndKeyboard(page) {
  const held = new Set();
  return {
    async move(x, y) {
      await page.mouse.move(...await pagePoint(page, x, y));
    },
    async down(named) {
      for (const b of named ? [named] : ['left']) {
        await page.mouse.down({ button: b });
        held.add(b);
      }
    },
    async up(named) {
      for (const b of named ? [named] : [...held]) {
        await page.mouse.up({ button: b });
        held.delete(b);
      }
    },
    async click(x, y) {
      await page.mouse.move(...await pagePoint(page, x, y));
      await page.mouse.down();
      await page.mouse.up();
    },
    // As the runner drags: press, the steps' moves, release, each settled.
    async drag(points) {
      await page.mouse.move(...await pagePoint(page, ...points[0]));
      await settle(page);
      await page.mouse.down();
      await settle(page);
      for (const p of points.slice(1)) {
        await page.mouse.move(...await pagePoint(page, ...p));
        await settle(page);
      }
      await page.mouse.up();
    },
    async key(name) {
      await page.keyboard.press(KeyNames[name] || name);
    },
    async type(text) {
      await page.keyboard.type(text);
    },
  };
}

// The page's row of keys, by the runner's key names.
const RowKeys = {
  Tab: '[data-key="Tab"]:not([data-shift])', 'Shift-Tab': '[data-key="Tab"][data-shift="1"]',
  Enter: '[data-key="Enter"]', Backspace: '[data-key="Backspace"]', Delete: '[data-key="Delete"]',
  Home: '[data-key="Home"]', End: '[data-key="End"]', Left: '[data-key="ArrowLeft"]',
  Right: '[data-key="ArrowRight"]', Up: '[data-key="ArrowUp"]', Down: '[data-key="ArrowDown"]',
  Escape: '[data-key="Escape"]',
};

// A finger on a touch screen, the phone's keyboard and the page's row of
// keys. `composed` types through a keyboard's composition, as a predicting
// keyboard does; `cancelled` ends each drag with the browser cancelling the
// touch, as it does when it takes a gesture for its own.
async function touchScreen(page, { composed = false, cancelled = false } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const touch = async (type, p) => {
    const touchPoints = p ? [{ x: p[0], y: p[1] }] : [];
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  const pointer = (type, p, buttons) => page.evaluate(([type, x, y, buttons]) => {
    document.getElementById('screen').dispatchEvent(new PointerEvent(type, {
      pointerId: 7, pointerType: 'touch', isPrimary: true, clientX: x, clientY: y, buttons,
      bubbles: true, cancelable: true,
    }));
  }, [type, ...p, buttons]);
  const refuse = (what) => async () => {
    throw new Error(`a touch screen has no ${what}`);
  };
  return {
    move: refuse('pointer without a press'),
    down: refuse('buttons'),
    up: refuse('buttons'),
    async click(x, y) {
      await page.touchscreen.tap(...await pagePoint(page, x, y));
    },
    async drag(points) {
      const at = [];
      for (const p of points) at.push(await pagePoint(page, ...p));
      if (cancelled) {
        await pointer('pointerdown', at[0], 1);
        await settle(page);
        for (const p of at.slice(1)) {
          await pointer('pointermove', p, 1);
          await settle(page);
        }
        // A cancel says nothing of where the finger was.
        await pointer('pointercancel', [0, 0], 0);
        return;
      }
      await touch('touchStart', at[0]);
      await settle(page);
      for (const p of at.slice(1)) {
        await touch('touchMove', p);
        await settle(page);
      }
      await touch('touchEnd', null);
    },
    async key(name) {
      if (!RowKeys[name]) throw new Error(`the row of keys has no ${name}`);
      await page.locator(`#keys button${RowKeys[name]}`).tap();
    },
    // The keyboard types into whatever has the focus, as a phone's does.
    async type(text) {
      if (!composed) {
        // A phone's keyboard sends each character as a keydown that names
        // no key (key code 229), then inserts the character as text.
        for (const ch of text) {
          const unnamed = { windowsVirtualKeyCode: 229, key: 'Unidentified', code: '' };
          await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...unnamed });
          await page.keyboard.insertText(ch);
          await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...unnamed });
        }
        return;
      }
      // The keyboard shows its guesses while composing, corrects one, and
      // commits the word.
      const chars = [...text];
      for (let n = 1; n < chars.length; n++) {
        const guess = chars.slice(0, n).join('');
        await cdp.send('Input.imeSetComposition', { text: `${guess}x`, selectionStart: n + 1, selectionEnd: n + 1 });
        await cdp.send('Input.imeSetComposition', { text: guess, selectionStart: n, selectionEnd: n });
      }
      await cdp.send('Input.insertText', { text });
    },
  };
}

// The screen's driver positions that a drag from (x1, y1) to (x2, y2) in
// `steps` equal moves goes through, whole pixels rounded towards the start,
// as the runner takes them.
function dragPoints(x1, y1, x2, y2, steps) {
  const points = [[x1, y1]];
  for (let i = 1; i <= steps; i++) {
    points.push([x1 + Math.trunc((x2 - x1) * i / steps), y1 + Math.trunc((y2 - y1) * i / steps)]);
  }
  return points;
}

// Runs the scenario in the page with the given input, comparing each shot.
async function runScenario(page, script, input, label) {
  const shotsDir = script.shots;
  for (const s of script.steps) {
    const where = `${basename(script.file)}:${s.line}${label ? ` (${label})` : ''}`;
    const args = s.rest.split(/\s+/).filter(Boolean);
    const [x, y] = args.map(Number);
    switch (s.command) {
      case 'move':
        await input.move(x, y);
        break;
      case 'down':
        await input.down(args[0]);
        break;
      case 'up':
        await input.up(args[0]);
        break;
      case 'click':
        await input.click(x, y);
        break;
      case 'drag':
        await input.drag(dragPoints(...args.slice(0, 4).map(Number), Number(args[4] || 4)));
        break;
      case 'key':
        await input.key(args[0]);
        break;
      case 'type':
        await input.type(s.rest.replace(/^"(.*)"$/, '$1'));
        break;
      case 'tick': {
        const n = Number(args[0] || 1);
        for (let i = 0; i < n; i++) {
          await page.evaluate(() => window.vimoPage.tick(1));
          await settle(page);
        }
        continue;
      }
      case 'shot': {
        const name = basename(args[0]);
        const result = await compareWithPng(page, readFileSync(join(shotsDir, name)));
        const detail = result.differ < 0 ? result.size
                     : result.differ ? `${result.differ} pixels differ, first at (${result.first.x}, ${result.first.y})` : '';
        if (result.differ !== 0) {
          const png = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
          writeFileSync(join(shotsDir, name.replace(/\.png$/, '.page.png')), Buffer.from(png.split(',')[1], 'base64'));
        }
        check(result.differ === 0, `${where}: the canvas equals the runner's ${name} ${detail}`);
        const viewDiffers = await viewDiffersFromScreen(page);
        if (viewDiffers !== null) {
          check(viewDiffers === 0, `${where}: the reduced view shows that canvas (${viewDiffers} pixels differ)`);
        }
        continue;
      }
      default:
        throw new Error(`${where}: the page test does not know "${s.command}"`);
    }
    await settle(page);
  }
}

// Runs a script on each screen it is meant for, with each way of input.
async function runEverywhere(browser, base, script) {
  const runs = script.directives.device?.[0] === 'phone'
    ? [['phone', (p) => touchScreen(p), 'touch'],
       ['phone', (p) => touchScreen(p, { composed: true }), 'touch, text composed'],
       ['phone', (p) => touchScreen(p, { cancelled: true }), 'touch, drags cancelled']]
    : [['desktop', mouseAndKeyboard, ''],
       ['narrow', mouseAndKeyboard, 'window 390 pixels wide']];
  for (const [device, makeInput, label] of runs) {
    const page = await openPage(await contextFor(browser, device), `${base}?clock=stopped${script.query}`);
    await runScenario(page, script, await makeInput(page), label);
    await page.close();
  }
}

async function pageOnlyChecks(browser, base) {
  const context = await contextFor(browser, 'desktop');
  const page = await openPage(context, `${base}?clock=stopped`);

  const look = await page.evaluate(() => ({
    cursor: getComputedStyle(document.getElementById('screen-box')).cursor,
    rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
    width: document.getElementById('screen').getBoundingClientRect().width,
    first: window.vimoPage.firstFrameMs,
  }));
  check(look.cursor === 'none', 'the host cursor is hidden over the screen');
  check(look.rendering === 'pixelated', 'the canvas is scaled nearest-neighbour');
  check(Number.isInteger(look.width * (await page.evaluate(() => devicePixelRatio)) / 640),
        `the canvas is scaled by a whole number (${look.width} CSS pixels wide)`);
  check(typeof look.first === 'number', `a first frame was shown (${look.first} ms after the page began loading)`);

  // The driver's pointer is drawn with its tip on the driver's position.
  const [px, py] = await pagePoint(page, 300, 200);
  await page.mouse.move(px, py);
  await settle(page);
  const tip = await page.evaluate(() => {
    const c = document.getElementById('pointer').getContext('2d');
    return [...c.getImageData(300, 200, 1, 1).data, ...c.getImageData(299, 199, 1, 1).data];
  });
  check(tip[3] === 255 && tip[7] === 0, 'the driver\'s pointer is drawn at the driver\'s position');

  // Tab stays in the page.
  const tab = await page.evaluate(() => new Promise((resolve) => {
    window.addEventListener('keydown', (e) => resolve(e.defaultPrevented), { once: true });
    window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Tab', code: 'Tab', cancelable: true }));
  }));
  check(tab === true, 'Tab is kept from the browser');
  await settle(page);
  await page.close();
}

// A press and a release that arrive together, while the program is
// suspended, both reach it: the drive button opens a form.
async function pressAndReleaseTogether(browser, base, script, expected) {
  const context = await contextFor(browser, 'desktop');
  const page = await openPage(context, `${base}?clock=stopped${script.query}`);
  const [x, y] = await pagePoint(page, expected.x, expected.y);
  await page.evaluate(([cx, cy]) => {
    const screen = document.getElementById('screen');
    const at = { clientX: cx, clientY: cy, bubbles: true, cancelable: true, pointerId: 1 };
    screen.dispatchEvent(new PointerEvent('pointermove', { ...at, buttons: 0 }));
    screen.dispatchEvent(new PointerEvent('pointerdown', { ...at, buttons: 1 }));
    screen.dispatchEvent(new PointerEvent('pointerup', { ...at, buttons: 0 }));
  }, [x, y]);
  await settle(page);
  const result = await compareWithPng(page, readFileSync(join(script.shots, expected.shot)));
  check(result.differ === 0, `a press and release between two polls open the form as a click does (${result.differ} pixels differ)`);
  await page.close();
}

async function clockAndHalt(browser, base, quit) {
  const context = await contextFor(browser, 'desktop');
  // With its clock running, the page ticks by itself.
  const page = await openPage(context, base);
  await page.waitForFunction(() => window.vimoPage.biosTicks() >= 3, null, { timeout: 20000 })
    .then(() => check(true, 'the page\'s clock delivers ticks'),
          () => check(false, 'the page\'s clock delivers ticks'));

  // The scenario's quit steps end the program; the page says how and starts again.
  if (quit) {
    for (const [x, y] of quit) {
      const [cx, cy] = await pagePoint(page, x, y);
      await page.mouse.move(cx, cy);
      await page.mouse.down();
      await page.mouse.up();
      await page.waitForTimeout(50);
    }
    await page.waitForFunction(() => window.vimoPage.exitCode !== null, null, { timeout: 20000 })
      .catch(() => {});
    const text = await page.locator('#status-text').textContent();
    check(/exit code 0/.test(text), `the page says how the program ended ("${text}")`);
    await page.locator('#restart').click();
    await page.waitForFunction(() => window.vimoPage.running && window.vimoPage.starts === 2);
    check(true, 'the page starts the program again');
  }
  await page.close();
}

// One-pixel lines of the 350-row mode, stretched to 4:3, come out equally
// tall on the page as the browser shows it, at two device pixels per screen
// pixel across (the rows reduced from an enlargement by three) and at one
// (reduced in two steps): each isolated line of the screen canvas covers
// the same share of device rows, give or take a small part of one.
const StretchSizes = [
  { width: 1400, height: 1040, rows: 960 },
  { width: 700, height: 520, rows: 480 },
];

async function stretchChecks(browser, base) {
  for (const size of StretchSizes) {
    const page = await openPage(await contextFor(browser, 'desktop'), `${base}?clock=stopped&graph-mode=1`);
    await page.setViewportSize({ width: size.width, height: size.height });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    // The pointer out of the way, in the top-left corner.
    await page.mouse.move(0, 0);
    await settle(page);
    const box = await page.evaluate(() => document.getElementById('screen-box').getBoundingClientRect().toJSON());
    const png = await page.screenshot({ clip: { x: box.left, y: box.top, width: box.width, height: box.height } });
    const r = await page.evaluate(async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                             { colorSpaceConversion: 'none' });
      const shown = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      shown.drawImage(bitmap, 0, 0);
      const s = shown.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const screen = document.getElementById('screen');
      const rows = screen.height;
      const c = screen.getContext('2d').getImageData(0, 0, 640, rows).data;
      const at = (x, y) => c[(y * 640 + x) * 4];
      const seen = (x, y) => s[(y * bitmap.width + x) * 4];
      let low = Infinity;
      let high = 0;
      let lines = 0;
      // The desktop's columns; its lines are grey on grey.
      for (let x = 104; x < 300; x += 3) {
        for (let y = 2; y < rows - 2; y++) {
          const line = at(x, y);
          const around = at(x, y - 1);
          if (line === around || [y - 2, y + 1, y + 2].some((n) => at(x, n) !== around)) continue;
          const column = Math.floor(((x + 0.5) * bitmap.width) / 640);
          let height = 0;
          const from = Math.floor((y * bitmap.height) / rows) - 1;
          const to = Math.ceil(((y + 1) * bitmap.height) / rows) + 1;
          for (let row = from; row <= to; row++) height += (seen(column, row) - around) / (line - around);
          low = Math.min(low, height);
          high = Math.max(high, height);
          lines += 1;
        }
      }
      return { rows: bitmap.height, lines, low, high, expected: bitmap.height / rows };
    }, png.toString('base64'));
    check(r.rows === size.rows && r.lines >= 20 && r.high - r.low < 0.2 && Math.abs((r.low + r.high) / 2 - r.expected) < 0.1,
          `in a window of ${size.width} x ${size.height} the 350-row mode's ${r.lines} one-pixel lines ` +
          `come out equally tall on ${r.rows} device rows (${r.low.toFixed(2)} to ${r.high.toFixed(2)}, ` +
          `${r.expected.toFixed(2)} each)`);
    await page.close();
  }
}

// A graphics driver the program refuses ends it with exit code 1 at once.
async function refusedStart(browser, base) {
  const page = await (await contextFor(browser, 'desktop')).newPage();
  await page.goto(`${base}?graph-driver=99`);
  await page.waitForFunction(() => window.vimoPage && window.vimoPage.exitCode !== null, null, { timeout: 20000 })
    .catch(() => {});
  const text = await page.locator('#status-text').textContent();
  check(/exit code 1\./.test(text), `a refused graphics driver ends the page's program with code 1 ("${text}")`);
  await page.close();
}

// Where the screen and the row of keys are, in CSS pixels.
function placeOf(page) {
  return page.evaluate(() => {
    const rect = (e) => (e.checkVisibility() ? e.getBoundingClientRect().toJSON() : null);
    return { screen: rect(document.getElementById('screen')), keys: rect(document.getElementById('keys')),
             width: innerWidth, height: innerHeight };
  });
}

// The whole screen is in sight, in its 4:3 shape, as large as the room
// beside the row of keys allows; the row (on touch screens) is in sight too.
const Layouts = [
  { device: 'phone', width: 390, height: 844, keys: true, what: 'a phone held upright' },
  { device: 'phone', width: 844, height: 390, keys: true, what: 'a phone held sideways' },
  { device: 'phone', width: 390, height: 420, keys: true, what: 'a phone held upright, its keyboard open' },
  { device: 'narrow', width: 390, height: 844, keys: false, what: 'a desktop window 390 pixels wide' },
  { device: 'narrow', width: 1000, height: 400, keys: false, what: 'a desktop window 400 pixels high' },
];

async function layoutChecks(browser, base) {
  for (const l of Layouts) {
    const page = await openPage(await contextFor(browser, l.device), `${base}?clock=stopped`);
    await page.setViewportSize({ width: l.width, height: l.height });
    // The page lays itself out again on the resize event, before the next frame.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const p = await placeOf(page);
    const s = p.screen;
    const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= p.width + 0.01 && r.bottom <= p.height + 0.01;
    const problems = [];
    if (p.width !== l.width) problems.push(`the page is laid out ${p.width} pixels wide`);
    if (!inside(s)) problems.push('the screen reaches out of the window');
    if (Math.abs(s.width / s.height - 4 / 3) > 0.01) problems.push('the screen is not 4:3');
    if (l.keys !== (p.keys !== null)) problems.push(l.keys ? 'no row of keys' : 'a row of keys');
    let room = { width: p.width, height: p.height };
    if (p.keys) {
      const k = p.keys;
      if (!inside(k)) problems.push('the row of keys reaches out of the window');
      if (k.left < s.right && s.left < k.right && k.top < s.bottom && s.top < k.bottom) problems.push('the row covers the screen');
      room = k.top >= s.bottom ? { width: p.width, height: p.height - k.height } : { width: p.width - k.width, height: p.height };
    }
    if (Math.abs(s.width - room.width) > 1 && Math.abs(s.height - room.height) > 1) problems.push('the screen is smaller than its room');
    const viewDiffers = await viewDiffersFromScreen(page);
    if (viewDiffers) problems.push(`the view shows another picture (${viewDiffers} pixels differ)`);
    check(problems.length === 0, `on ${l.what} the whole screen shows, as large as fits ` +
          `(${s.width.toFixed(1)} x ${s.height.toFixed(1)} at ${s.left.toFixed(1)}, ${s.top.toFixed(1)}` +
          `${p.keys ? `; keys ${p.keys.width.toFixed(0)} x ${p.keys.height.toFixed(0)} at ${p.keys.left.toFixed(0)}, ${p.keys.top.toFixed(0)}` : ''})` +
          `${problems.length ? `: ${problems.join(', ')}` : ''}`);
    await page.close();
  }
}

// What a phone's user meets besides the scenario: a tap opens the phone's
// keyboard, so does the keyboard button, and a long press opens no menu.
async function phoneChecks(browser, base) {
  const page = await openPage(await contextFor(browser, 'phone'), `${base}?clock=stopped`);
  const typing = () => page.evaluate(() => document.activeElement?.id === 'typing');
  await page.touchscreen.tap(...await pagePoint(page, 400, 400));
  await settle(page);
  check(await typing(), 'a tap on the screen gives the typing element the focus, so the phone shows its keyboard');
  await page.evaluate(() => {
    window.blurs = 0;
    document.getElementById('typing').addEventListener('blur', () => { window.blurs += 1; });
  });
  await page.touchscreen.tap(...await pagePoint(page, 400, 420));
  await settle(page);
  check(await typing() && await page.evaluate(() => window.blurs) === 0,
        'a tap with the keyboard open leaves it open (no blur and focus again)');
  await page.evaluate(() => document.activeElement.blur());
  await page.locator('#keyboard').tap();
  check(await typing(), 'the keyboard button gives the typing element the focus');
  await page.locator('#keys button[data-key="Escape"]').tap();
  check(await typing(), 'a key of the row leaves the focus there, so the phone\'s keyboard stays open');

  await page.evaluate(() => {
    window.menus = { asked: 0, shown: 0 };
    window.addEventListener('contextmenu', (e) => {
      window.menus.asked += 1;
      if (!e.defaultPrevented) window.menus.shown += 1;
    });
  });
  // Headless Chromium makes no menu of a long press; the event a long press
  // makes is the one a right click makes.
  for (const target of ['#screen', '#keys button[data-key="Enter"]']) {
    const box = await page.locator(target).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
    await settle(page);
  }
  const menus = await page.evaluate(() => window.menus);
  check(menus.asked === 2 && menus.shown === 0,
        `a long press (a menu asked for) on the screen or a key opens no menu (${menus.asked} asked for, ${menus.shown} shown)`);
  await page.close();
}

const scripts = scriptFiles.map(parseScript);

const server = await startPageServer(pageDir);
const base = server.url;
const browser = await launch();
try {
  for (const script of scripts) await runEverywhere(browser, base, script);
  await pageOnlyChecks(browser, base);
  await layoutChecks(browser, base);
  await stretchChecks(browser, base);
  await phoneChecks(browser, base);
  for (const script of scripts) {
    if (!script.directives.together) continue;
    const [x, y, shot] = script.directives.together;
    await pressAndReleaseTogether(browser, base, script, { x: Number(x), y: Number(y), shot });
  }
  const quitter = scripts.find((sc) => sc.directives.quit);
  const quit = [];
  for (let i = 0; quitter && i + 1 < quitter.directives.quit.length; i += 2) {
    quit.push([Number(quitter.directives.quit[i]), Number(quitter.directives.quit[i + 1])]);
  }
  await clockAndHalt(browser, base, quitter ? quit : null);
  await refusedStart(browser, base);
} catch (e) {
  check(false, `the page test ran to its end (${e.stack || e})`);
} finally {
  await browser.close();
  server.close();
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
