// The web page's figures, measured in Debian's headless Chromium:
//   - page load to first frame (navigation start to the first picture drawn
//     into the canvas), the median of several loads;
//   - the size of what the page loads, raw and gzipped;
//   - the CPU the idle page costs over ten seconds, as a share of one core:
//     every process of the browser together, and the page's main thread alone.
//
//   node page_figures.mjs PAGE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const { chromium } = await import(join(here, '../../tests/web/node_modules/playwright-core/index.mjs'));
const { startPageServer } = await import(join(here, '../../tests/web/page_server.mjs'));

const pageDir = process.argv[2];
if (!pageDir) {
  console.error('usage: node page_figures.mjs PAGE_DIR');
  process.exit(2);
}

function sizes() {
  let raw = 0;
  let gz = 0;
  for (const f of readdirSync(pageDir).sort()) {
    const bytes = readFileSync(join(pageDir, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += z;
    console.log(`size ${f.padEnd(14)} ${String(bytes.length).padStart(9)} bytes, ${String(z).padStart(8)} gzipped`);
  }
  console.log(`size ${'all'.padEnd(14)} ${String(raw).padStart(9)} bytes, ${String(gz).padStart(8)} gzipped`);
}

// CPU seconds used so far by every process whose command line names `mark`.
function cpuSeconds(mark) {
  const hz = Number(execFileSync('getconf', ['CLK_TCK']).toString()) || 100;
  let ticks = 0;
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(mark)) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch {
      // The process ended meanwhile.
    }
  }
  return ticks / hz;
}

const server = await startPageServer(pageDir);
const { url } = server;
const profile = mkdtempSync(join(tmpdir(), 'vimo-figures-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.VIMO_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 1400, height: 1040 },
});
try {
  sizes();

  const loads = [];
  for (let i = 0; i < 7; i++) {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.vimoPage && window.vimoPage.firstFrameMs !== null);
    loads.push(await page.evaluate(() => window.vimoPage.firstFrameMs));
    await page.close();
  }
  loads.sort((a, b) => a - b);
  console.log(`load to first frame: median ${loads[3].toFixed(1)} ms (of ${loads.map((v) => v.toFixed(0)).join(', ')})`);

  // What the browser costs with an empty page, for comparison.
  const blank = await context.newPage();
  await blank.goto('about:blank');
  await blank.waitForTimeout(2000);
  const blank0 = cpuSeconds(profile);
  const b0 = performance.now();
  await blank.waitForTimeout(10000);
  const blankShare = (cpuSeconds(profile) - blank0) / ((performance.now() - b0) / 1000);
  console.log(`empty page over 10 s: all browser processes ${(100 * blankShare).toFixed(2)}% of one core`);
  await blank.close();

  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.vimoPage && window.vimoPage.running);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(2000);
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const idle = async (what) => {
    const task0 = await metric();
    const cpu0 = cpuSeconds(profile);
    const t0 = performance.now();
    await page.waitForTimeout(10000);
    const seconds = (performance.now() - t0) / 1000;
    const cpu = cpuSeconds(profile) - cpu0;
    const task = (await metric()) - task0;
    const ticks = await page.evaluate(() => window.vimoPage.biosTicks());
    console.log(`idle ${what} over ${seconds.toFixed(1)} s: all browser processes ${(100 * cpu / seconds).toFixed(2)}% ` +
                `of one core, the page's main thread ${(100 * task / seconds).toFixed(2)}% (${ticks} ticks since load)`);
  };
  await idle('desktop');

  // An order form open, its Name field's caret blinking.
  const box = await page.locator('#screen').boundingBox();
  const s = box.width / 640;
  await page.mouse.click(box.x + 120.5 * s, box.y + 118.5 * s);
  await page.mouse.move(box.x + 600 * s, box.y + 20 * s);
  await page.waitForTimeout(2000);
  await idle('form with blinking caret');
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
