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
// A script's "#!" comments tell the test more (the runner skips them):
//   #! runner ARGS         the runner's options for this script (run-page-test.sh)
//   #! address QUERY       the page's query for it, such as graph-mode=1
//   #! together X Y SHOT   a click at (X, Y) from the start opens what SHOT shows
//   #! quit X Y [X Y ...]  clicks from the start that end the program
//
// Besides the scenario it checks what only the page does: Tab stays in the
// page, the host's cursor is hidden and the driver's pointer drawn, a press
// and a release that both arrive while the program is suspended are both
// seen, the clock ticks on its own when not stopped, and a halt says its exit
// code and starts again.
//
// Exit status: 0 passed, 1 failed, 77 Chromium cannot start (skipped).
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';

import { startServer } from '../../src/host/web/serve.mjs';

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
  const profile = mkdtempSync(join(tmpdir(), 'vimo-chromium-'));
  try {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
      viewport: { width: 1400, height: 1040 },
    });
    return { context, profile };
  } catch (e) {
    rmSync(profile, { recursive: true, force: true });
    console.log(`SKIPPED: Chromium (${executablePath}) cannot start: ${e.message.split('\n')[0]}`);
    process.exit(Skipped);
  }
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

// Runs the scenario in the page, comparing each shot.
async function runScenario(page, script) {
  const held = new Set();
  const shotsDir = script.shots;
  for (const s of script.steps) {
    const where = `${basename(script.file)}:${s.line}`;
    const args = s.rest.split(/\s+/).filter(Boolean);
    switch (s.command) {
      case 'move': {
        const [x, y] = await pagePoint(page, Number(args[0]), Number(args[1]));
        await page.mouse.move(x, y);
        break;
      }
      case 'down':
      case 'up': {
        const named = args[0] || (s.command === 'up' ? null : 'left');
        const buttons = named ? [named] : [...held];
        for (const b of buttons) {
          if (s.command === 'down') {
            await page.mouse.down({ button: b });
            held.add(b);
          } else {
            await page.mouse.up({ button: b });
            held.delete(b);
          }
        }
        break;
      }
      case 'click': {
        const [x, y] = await pagePoint(page, Number(args[0]), Number(args[1]));
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.mouse.up();
        break;
      }
      case 'drag': {
        // As the runner does it: press, STEPS equal moves (whole pixels,
        // rounded towards the start), release, each step settled.
        const [x1, y1, x2, y2] = args.slice(0, 4).map(Number);
        const n = Number(args[4] || 4);
        await page.mouse.move(...await pagePoint(page, x1, y1));
        await settle(page);
        await page.mouse.down();
        await settle(page);
        for (let i = 1; i <= n; i++) {
          const x = x1 + Math.trunc((x2 - x1) * i / n);
          const y = y1 + Math.trunc((y2 - y1) * i / n);
          await page.mouse.move(...await pagePoint(page, x, y));
          await settle(page);
        }
        await page.mouse.up();
        break;
      }
      case 'key': {
        const name = KeyNames[args[0]] || args[0];
        await page.keyboard.press(name);
        break;
      }
      case 'type': {
        const text = s.rest.replace(/^"(.*)"$/, '$1');
        await page.keyboard.type(text);
        break;
      }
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
          await page.locator('#screen').screenshot({ path: join(shotsDir, name.replace(/\.png$/, '.page.png')) });
        }
        check(result.differ === 0, `${where}: the canvas equals the runner's ${name} ${detail}`);
        continue;
      }
      default:
        throw new Error(`${where}: the page test does not know "${s.command}"`);
    }
    await settle(page);
  }
}

async function pageOnlyChecks(context, base) {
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
async function pressAndReleaseTogether(context, base, script, expected) {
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

async function clockAndHalt(context, base, quit) {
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

// A graphics driver the program refuses ends it with exit code 1 at once.
async function refusedStart(context, base) {
  const page = await context.newPage();
  await page.goto(`${base}?graph-driver=99`);
  await page.waitForFunction(() => window.vimoPage && window.vimoPage.exitCode !== null, null, { timeout: 20000 })
    .catch(() => {});
  const text = await page.locator('#status-text').textContent();
  check(/exit code 1\./.test(text), `a refused graphics driver ends the page's program with code 1 ("${text}")`);
  await page.close();
}

const scripts = scriptFiles.map(parseScript);

const server = await startServer(pageDir, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const { context, profile } = await launch();
try {
  for (const script of scripts) {
    const page = await openPage(context, `${base}?clock=stopped${script.query}`);
    await runScenario(page, script);
    await page.close();
  }
  await pageOnlyChecks(context, base);
  for (const script of scripts) {
    if (!script.directives.together) continue;
    const [x, y, shot] = script.directives.together;
    await pressAndReleaseTogether(context, base, script, { x: Number(x), y: Number(y), shot });
  }
  const quitter = scripts.find((sc) => sc.directives.quit);
  const quit = [];
  for (let i = 0; quitter && i + 1 < quitter.directives.quit.length; i += 2) {
    quit.push([Number(quitter.directives.quit[i]), Number(quitter.directives.quit[i + 1])]);
  }
  await clockAndHalt(context, base, quitter ? quit : null);
  await refusedStart(context, base);
} catch (e) {
  check(false, `the page test ran to its end (${e.stack || e})`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
