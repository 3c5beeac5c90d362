// The headless Chromium the browser tests drive: Debian's, drawing WebGL on
// SwiftShader, and a server for the built page.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../platform/web/serve.js');

const chromium = process.env.QM_CHROMIUM || '/usr/bin/chromium-headless-shell';

async function launch(pageDir) {
  const server = await serve(pageDir, 0);
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'shell',
    // Both swiftshader flags: without the second, WebGL is refused on a
    // machine with no GPU.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--disable-dev-shm-usage', '--autoplay-policy=no-user-gesture-required'],
    protocolTimeout: 600000,
  });
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  return {
    browser, url, server,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Console messages a page must never give: errors, warnings, uncaught faults.
// Chromium notes every synchronous read-back of pixels as a stall; a shot is
// such a read-back by design, so that one note is no fault of the page.
const kShotReadBack = /GL Driver Message \(OpenGL, Performance, .*\): GPU stall due to ReadPixels/;

function watchConsole(page, problems) {
  page.on('console', (msg) => {
    if (msg.type() !== 'error' && msg.type() !== 'warn' && msg.type() !== 'warning') return;
    if (!kShotReadBack.test(msg.text())) problems.push(`console ${msg.type()}: ${msg.text()}`);
  });
  page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
  page.on('requestfailed', (req) => problems.push(`request failed: ${req.url()}`));
}

// The pages are 1024 x 768 CSS pixels; window points (origin bottom-left)
// to CSS pixels.
const W = 1024, H = 768;
const css = (x, y) => ({x, y: H - y});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function tap(page, x, y) {
  const p = css(x, y);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(50);
  await page.touchscreen.touchEnd();
}

// A finger along a polyline of window points over ms, a move every 16 ms.
async function swipe(page, points, ms) {
  const at = (t) => {
    const seg = [];
    let total = 0;
    for (let i = 1; i < points.length; ++i) {
      const d = Math.hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]);
      seg.push(d);
      total += d;
    }
    let left = t * total;
    for (let i = 1; i < points.length; ++i) {
      if (left <= seg[i - 1] && seg[i - 1] > 0) {
        const f = left / seg[i - 1];
        return [points[i - 1][0] + (points[i][0] - points[i - 1][0]) * f,
                points[i - 1][1] + (points[i][1] - points[i - 1][1]) * f];
      }
      left -= seg[i - 1];
    }
    return points[points.length - 1];
  };
  const start = css(...points[0]);
  await page.touchscreen.touchStart(start.x, start.y);
  await sleep(32);
  const steps = Math.max(1, Math.round(ms / 16));
  for (let i = 1; i <= steps; ++i) {
    const p = css(...at(i / steps));
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  await sleep(50);
}

// Pet care's first step on a 1024 x 768 page: each splinter carried from the
// pet to the plate, the fourth in two drags.
const kSplinters = [
  [[680, 639], [640, 599], [285, 105]], [[837, 590], [797, 550], [285, 105]],
  [[723, 403], [683, 363], [285, 105]], [[922, 395], [882, 355], [412, 300]], [[412, 300], [285, 105]],
  [[748, 184], [708, 144], [285, 105]], [[877, 288], [837, 248], [285, 105]],
  [[860, 159], [820, 119], [285, 105]],
];

async function waitFor(what, fn, ms) {
  const end = Date.now() + ms;
  for (;;) {
    if (await fn()) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

// The run log a page writes with --log=/tmp/play.jsonl (or another file).
async function readLog(page, file = '/tmp/play.jsonl') {
  return page.evaluate((f) => (FS.analyzePath(f).exists ? FS.readFile(f, {encoding: 'utf8'}) : ''), file);
}

// One test file's run: body(ctx, check, problems) on a new browser serving
// the page folder given on the command line; every failed check and every
// console problem is printed, and any of them fails the run.
async function runTest(name, body) {
  const ctx = await launch(process.argv[2]);
  const problems = [];
  const failures = [];
  const check = (ok, what) => {
    if (!ok) failures.push(what);
  };
  try {
    await body(ctx, check, problems);
  } catch (e) {
    failures.push(String((e && e.stack) || e));
  } finally {
    await ctx.close();
  }
  for (const p of problems) failures.push(p);
  for (const f of failures) console.error(`${name}: ${f}`);
  if (!failures.length) console.log(`${name}: ok`);
  process.exit(failures.length ? 1 : 0);
}

module.exports = {launch, runTest, watchConsole, W, H, css, sleep, tap, swipe, kSplinters, waitFor, readLog,
                  repoRoot: path.resolve(__dirname, '../..')};
