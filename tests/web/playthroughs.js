// Plays playthrough scripts in both builds with the same seed and store and
// compares what they did: the run logs line for line, the exit status, and
// every screenshot within a small tolerance (SwiftShader and llvmpipe round
// a few edge pixels differently).
//
//   node playthroughs.js DESKTOP_QUILLMERE WEB_PAGE_DIR SCRIPT.txt...
//
// The page must also say nothing in the browser console: no error, no
// warning. Each script runs as tests/playthroughs/run.sh plays it.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const {launch, watchConsole} = require('./browser.js');

// A pixel differs when a channel moves by more than this; a shot passes with
// at most kMaxDifferentShare of its pixels differing.
const kChannelTolerance = 24;
const kMaxDifferentShare = 0.005;

function markers(scriptText) {
  const flags = [];
  let runs = 1;
  for (const line of scriptText.split('\n')) {
    if (line.startsWith('# flags:')) flags.push(...line.slice(8).trim().split(/\s+/).filter(Boolean));
    else if (line.startsWith('# runs:')) runs = Number(line.slice(7).trim());
    else if (!line.startsWith('#') && line.trim() !== '') break;
  }
  return {flags, runs};
}

function gameArgs(dir, flags) {
  return ['--headless', '--seed', '1', '--size', '1024x768', '--store', `${dir}/store`, '--log',
          `${dir}/log.jsonl`, '--script', `${dir}/script.txt`, ...flags];
}

// Every file a run left in its folder, by name.
function readFolder(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir)) files[name] = fs.readFileSync(path.join(dir, name));
  return files;
}

function runDesktop(bin, script, flags, before) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-desktop.'));
  try {
    for (const [name, bytes] of Object.entries(before)) fs.writeFileSync(path.join(dir, name), bytes);
    fs.writeFileSync(path.join(dir, 'script.txt'), script);
    const r = spawnSync(bin, gameArgs(dir, flags), {
      cwd: dir, encoding: 'utf8', timeout: 600000,
      env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', LP_NUM_THREADS: '2'},
    });
    return {code: r.status, stdout: r.stdout, stderr: r.stderr, files: readFolder(dir)};
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

async function runBrowser(ctx, script, flags, before, problems) {
  const page = await ctx.browser.newPage();
  watchConsole(page, problems);
  const dir = '/run';
  const input = {args: gameArgs(dir, flags), script,
                 before: Object.fromEntries(Object.entries(before).map(([k, v]) => [k, v.toString('base64')]))};
  await page.evaluateOnNewDocument((input, dir) => {
    const out = [], err = [];
    const base64 = (bytes) => {
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    };
    window.Module = {
      arguments: input.args,
      print: (t) => out.push(t),
      printErr: (t) => err.push(t),
      qmBeforeMain() {
        FS.mkdir(dir);
        FS.writeFile(`${dir}/script.txt`, input.script);
        for (const [name, b64] of Object.entries(input.before))
          FS.writeFile(`${dir}/${name}`, Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
        FS.chdir(dir);
      },
      qmFinished(code) {
        const files = {};
        for (const name of FS.readdir(dir))
          if (name !== '.' && name !== '..') files[name] = base64(FS.readFile(`${dir}/${name}`));
        window.qmResult = {code, stdout: out.join('\n'), stderr: err.join('\n'), files};
      },
    };
  }, input, dir);
  await page.goto(ctx.url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.qmResult !== undefined, {timeout: 0, polling: 200});
  const r = await page.evaluate(() => window.qmResult);
  await page.close();
  for (const k of Object.keys(r.files)) r.files[k] = Buffer.from(r.files[k], 'base64');
  return r;
}

// Pixels are compared by the browser's own PNG decoder, in a blank page.
async function shotDifference(ctx, a, b) {
  const page = await ctx.browser.newPage();
  const result = await page.evaluate(async (a, b, tol) => {
    const load = async (b64) => {
      const blob = new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], {type: 'image/png'});
      const bmp = await createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return g.getImageData(0, 0, bmp.width, bmp.height);
    };
    const [x, y] = [await load(a), await load(b)];
    if (x.width !== y.width || x.height !== y.height)
      return {size: `${x.width}x${x.height} against ${y.width}x${y.height}`};
    let differ = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                         Math.abs(x.data[i + 2] - y.data[i + 2]));
      if (d > tol) differ++;
    }
    return {share: differ / (x.width * x.height), differ};
  }, a.toString('base64'), b.toString('base64'), kChannelTolerance);
  await page.close();
  return result;
}

function compareLogs(desk, web) {
  const a = desk.toString('utf8').split('\n'), b = web.toString('utf8').split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i)
    if (a[i] !== b[i])
      return `log line ${i + 1} differs:\n  desktop: ${a[i] ?? '(log ended)'}\n  browser: ${b[i] ?? '(log ended)'}`;
  return null;
}

async function playScript(ctx, bin, file) {
  const name = path.basename(file, '.txt');
  const script = fs.readFileSync(file, 'utf8');
  const {flags, runs} = markers(script);
  const failures = [];
  let deskStore = {}, webStore = {};
  const started = Date.now();
  let shots = 0, worst = 0;
  for (let run = 1; run <= runs; ++run) {
    const problems = [];
    const desk = runDesktop(bin, script, flags, deskStore);
    const web = await runBrowser(ctx, script, flags, webStore, problems);
    const fail = (m) => failures.push(`${name}: run ${run}: ${m}`);
    if (desk.code !== web.code) fail(`exit status ${web.code} in the browser, ${desk.code} on the desktop\n  ${web.stderr}`);
    const logDiff = compareLogs(desk.files['log.jsonl'] || '', web.files['log.jsonl'] || '');
    if (logDiff) fail(logDiff);
    for (const p of problems) fail(p);
    for (const shot of Object.keys(desk.files).filter((n) => n.endsWith('.png'))) {
      if (!web.files[shot]) {
        fail(`no screenshot ${shot} in the browser`);
        continue;
      }
      const d = await shotDifference(ctx, desk.files[shot], web.files[shot]);
      shots++;
      if (d.size) fail(`${shot}: ${d.size}`);
      else {
        worst = Math.max(worst, d.share);
        if (d.share > kMaxDifferentShare)
          fail(`${shot}: ${d.differ} pixels (${(100 * d.share).toFixed(2)}%) differ by more than ${kChannelTolerance}`);
      }
    }
    const stores = (files) => Object.fromEntries(Object.entries(files).filter(([n]) => n.startsWith('store')));
    deskStore = stores(desk.files);
    webStore = stores(web.files);
  }
  const secs = ((Date.now() - started) / 1000).toFixed(1);
  if (!failures.length)
    console.log(`${name}: ok (${runs} run(s), ${shots} shot(s), worst ${(100 * worst).toFixed(3)}% of pixels, ${secs} s)`);
  return failures;
}

async function main() {
  const [bin, pageDir, ...scripts] = process.argv.slice(2);
  if (!bin || !pageDir || !scripts.length) {
    console.error('usage: node playthroughs.js DESKTOP_QUILLMERE WEB_PAGE_DIR SCRIPT.txt...');
    process.exit(2);
  }
  const ctx = await launch(pageDir);
  const failures = [];
  try {
    for (const s of scripts) failures.push(...(await playScript(ctx, path.resolve(bin), s)));
  } finally {
    await ctx.close();
  }
  for (const f of failures) console.error(f);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
