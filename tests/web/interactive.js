// A child's first minutes on the page, by real touch events sent through
// the browser's automation interface (no script runner): the title, its
// play button, the picker's pet care button, the first tool from its slot
// and every splinter carried to the plate. The canvas is checked by its
// pixels at each screen; the run log, read from the page, shows the step
// finished; then Play by mouse, Escape's dialog and its tick. Also measures the time to the title's first frame and to the
// picker, and the frame CPU while a tool is dragged.
//
//   node interactive.js WEB_PAGE_DIR
'use strict';
const {runTest, watchConsole, W, H, css, sleep, tap, swipe, kSplinters, waitFor, readLog} = require('./browser.js');


// The canvas's pixels as the page shows them, sampled on a coarse grid:
// enough to tell one screen from another.
async function sample(page) {
  return page.evaluate((W, H) => {
    const c = document.createElement('canvas');
    c.width = W / 8;
    c.height = H / 8;
    const g = c.getContext('2d');
    g.drawImage(document.getElementById('canvas'), 0, 0, c.width, c.height);
    return Array.from(g.getImageData(0, 0, c.width, c.height).data);
  }, W, H);
}

function share(a, b, tol = 40) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2])) > tol) n++;
  return n / (a.length / 4);
}

function lit(px) {
  let n = 0;
  for (let i = 0; i < px.length; i += 4) if (px[i] + px[i + 1] + px[i + 2] > 60) n++;
  return n / (px.length / 4);
}


// The same page by mouse and keyboard: Play clicked, Escape as the back key
// opens the host's dialog drawn in the game, its tick clicked leads back to
// the title.
async function mouseAndKeys(ctx, check, problems) {
  const page = await ctx.browser.newPage();
  watchConsole(page, problems);
  await page.setViewport({width: W, height: H, deviceScaleFactor: 1});
  await page.goto(`${ctx.url}?--seed=1&--log=/tmp/play.jsonl`, {waitUntil: 'load'});
  await waitFor('every file', () => page.evaluate(() => Module.qmAllAssets === true), 120000);
  await sleep(1500);
  const click = async (x, y) => {
    const p = css(x, y);
    await page.mouse.click(p.x, p.y);
  };
  await click(660, 258);
  await waitFor('the picker by mouse', async () => (await readLog(page)).includes('"name":"LevelScreen"'), 20000);
  await sleep(1000);
  const picker = await sample(page);
  await page.keyboard.press('Escape');
  await sleep(700);
  check(share(picker, await sample(page)) > 0.05, 'Escape showed no dialog over the picker');
  await click(682, 271);
  const titles = async () => (await readLog(page)).split('"name":"Mainscreen"').length - 1;
  await waitFor('the title again after the dialog\'s tick', async () => (await titles()) >= 2, 20000);
  await page.close();
}

// The browser takes the WebGL context away in the middle of the rub and
// gives it back: the half-rubbed pet looks as it did, and the rub goes on.
async function loseContext(page, check) {
  await sleep(300);
  const before = await sample(page);
  const lost = await page.evaluate(async () => {
    const ext = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    if (!ext) return false;
    ext.loseContext();
    await new Promise((r) => setTimeout(r, 300));
    ext.restoreContext();
    return true;
  });
  check(lost, 'the page has no WEBGL_lose_context');
  await sleep(1000);
  const after = await sample(page);
  check(share(before, after) < 0.02,
        `after a lost context ${(100 * share(before, after)).toFixed(1)}% of the canvas looks different`);
  let p = css(700, 460);
  for (let x = 700; x <= 760; x += 10) {
    p = css(x, 430);
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(16);
  }
  await sleep(300);
  check(share(after, await sample(page)) > 0.001, 'the rub does not erase after the context came back');
}

// The leaf remover's loop, heard through the page's audio graph: it sounds
// while the finger rubs and holds on the fur, and is gone once it lifts.
async function rubLoop(page, check) {
  const sound = () => page.evaluate(() => Module.qmSound.state());
  const heard = await sound();
  check(heard.context === 'running', `the page's audio is ${heard.context}, not running`);
  check(heard.music && heard.music.path.endsWith('Snowlark.mp3') && heard.music.loop && heard.music.sounding,
        `the music does not play: ${JSON.stringify(heard.music)}`);
  await sleep(2500); // the next tool's button bounces in
  await tap(page, 205, 175);
  await sleep(1000);
  let p = css(492, 460);
  await page.touchscreen.touchStart(p.x, p.y);
  for (let x = 500; x <= 700; x += 10) {
    p = css(x, 460);
    await page.touchscreen.touchMove(p.x, p.y);
    await sleep(16);
  }
  // Held still: the loop goes on, and the analyser hears it.
  let rubbing = {};
  await waitFor('the rubbing loop to sound', async () => {
    rubbing = await sound();
    return rubbing.peak > 0.01 && rubbing.effects.some((e) => e.loop && e.sounding);
  }, 5000).catch(() => {});
  const loop = rubbing.effects && rubbing.effects.find((e) => e.loop);
  check(loop && loop.path.endsWith('JadvaCutter.mp3') && loop.sounding && rubbing.peak > 0.01,
        `no rubbing loop sounds while the finger rubs: ${JSON.stringify(rubbing)}`);
  await loseContext(page, check);
  await page.touchscreen.touchEnd();
  let lifted = {};
  await waitFor('silence after the finger lifts', async () => {
    lifted = await sound();
    return !lifted.effects.some((e) => e.loop) && lifted.peak < 1e-4;
  }, 3000).catch(() => {});
  check(!lifted.effects.some((e) => e.loop) && lifted.peak < 1e-4,
        `the rubbing loop sounds on after the finger lifted: ${JSON.stringify(lifted)}`);
  const log = await readLog(page);
  check(loop && log.includes(`"ev":"sound_stop","id":${loop.id}`), 'the log has no stop of the rubbing loop');
}

runTest('interactive', async (ctx, check, problems) => {
  const page = await ctx.browser.newPage();
  watchConsole(page, problems);
  await page.setViewport({width: W, height: H, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  const t0 = Date.now();
  await page.goto(`${ctx.url}?--seed=1&--log=/tmp/play.jsonl`, {waitUntil: 'load'});
  await waitFor('the title\'s first frame', async () => lit(await sample(page)) > 0.5, 60000);
  const titleMs = Date.now() - t0;
  const title = await sample(page);
  // Touches wait for the activities' files, which arrive while the title plays.
  await waitFor('every file', () => page.evaluate(() => Module.qmAllAssets === true), 120000);
  const allMs = Date.now() - t0;
  const firstLog = await readLog(page);
  check(!firstLog.includes('"ev":"missing"'), `a picture the title needs came late:\n${firstLog}`);

  await sleep(1500);
  const tPlay = Date.now();
  await tap(page, 660, 258);
  await waitFor('the picker', async () => (await readLog(page)).includes('"name":"LevelScreen"'), 20000);
  const pickerMs = Date.now() - tPlay;
  await sleep(1500);
  const picker = await sample(page);
  check(share(title, picker) > 0.3, 'the picker does not look different from the title');

  await tap(page, 505, 601);
  await waitFor('pet care', async () => (await readLog(page)).includes('"name":"PrincessPetCare_View"'), 20000);
  await sleep(3000);
  const scene = await sample(page);
  check(share(picker, scene) > 0.3, 'pet care does not look different from the picker');

  await tap(page, 205, 175);
  await sleep(1000);
  const cpu0 = await page.metrics();
  const frames0 = await page.evaluate(() => performance.now());
  for (const s of kSplinters) await swipe(page, s, 600);
  const cpu1 = await page.metrics();
  const frames1 = await page.evaluate(() => performance.now());
  await sleep(1500);
  const done = await sample(page);
  const log = await readLog(page);
  check(log.includes('"file":"ToolComplete.mp3"'), 'the tweezers step did not finish (no ToolComplete in the log)');
  check(share(scene, done) > 0.01, 'the pet looks the same after the splinters were carried away');
  await rubLoop(page, check);
  await mouseAndKeys(ctx, check, problems);
  const cpuShare = (cpu1.TaskDuration - cpu0.TaskDuration) / ((frames1 - frames0) / 1000);
  console.log(`interactive: title's first frame ${titleMs} ms after load began, every file ${allMs} ms, ` +
              `picker ${pickerMs} ms after the tap, ` +
              `page busy ${(100 * cpuShare).toFixed(0)}% of the time while dragging the tweezers`);
});
