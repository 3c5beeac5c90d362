// The page installed as an app: it names its manifest, asks nothing of any
// other origin, and after one visit plays with the network gone (the server
// stopped and the browser offline): the title, the picker and pet care's
// first step. The page's audio is held as a browser holds it before any
// gesture (the test browser lets pages play at once): the title's first tap
// starts it, and the tap's own sound is heard.
//
//   node offline.js WEB_PAGE_DIR
'use strict';
const {runTest, watchConsole, sleep, tap, swipe, kSplinters, waitFor, readLog} = require('./browser.js');

runTest('offline', async (ctx, check, problems) => {
  const page = await ctx.browser.newPage();
  const origin = new URL(ctx.url).origin;
  const foreign = [];
  page.on('request', (req) => {
    if (new URL(req.url()).origin !== origin) foreign.push(req.url());
  });
  await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 1, hasTouch: true, isMobile: true});
  await page.goto(ctx.url, {waitUntil: 'load'});
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    return link && (await fetch(link.href)).json();
  });
  check(manifest && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
        ['192x192', '512x512'].every((s) => manifest.icons.some((i) => i.sizes === s)),
        `the manifest does not make an installable landscape app: ${JSON.stringify(manifest)}`);
  await waitFor('every file', () => page.evaluate(() => Module.qmAllAssets === true), 120000);
  // Installed: every file of the page is in its cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor('the page in the cache', () => page.evaluate(async () => {
    const cache = await caches.open('quillmere');
    return !!(await cache.match('quillmere.wasm')) && !!(await cache.match('assets-rest.data'));
  }), 60000);
  check(!foreign.length, `requests left the page's origin: ${foreign.join(', ')}`);

  await new Promise((resolve) => {
    ctx.server.close(resolve);
    ctx.server.closeAllConnections();
  });
  await page.setOfflineMode(true);
  watchConsole(page, problems);
  await page.goto(`${ctx.url}?--seed=1&--log=/tmp/play.jsonl`, {waitUntil: 'load'});
  await waitFor('every file without the network', () => page.evaluate(() => Module.qmAllAssets === true), 120000);
  await sleep(1500);
  const sound = () => page.evaluate(() => Module.qmSound.state());
  const held = await page.evaluate(async () => {
    await Module.qmSound.ctx.suspend();
    return Module.qmSound.state().context;
  });
  check(held === 'suspended', `the page's audio could not be held: ${held}`);
  await tap(page, 660, 258);
  // The tap's sound lasts a tenth of a second: it is looked for among
  // the sources started, not by its level.
  let after = {};
  const clicked = () => after.context === 'running' && after.music && after.music.sounding &&
      after.started.some((e) => e.path.endsWith('tap_sound.mp3'));
  await waitFor('the Play tap to be heard', async () => {
    after = await sound();
    return clicked();
  }, 3000).catch(() => {});
  check(clicked(), `the first tap did not start the sound: ${JSON.stringify(after)}`);
  await waitFor('the picker', async () => (await readLog(page)).includes('"name":"LevelScreen"'), 20000);
  await sleep(1500);
  await tap(page, 505, 601);
  await waitFor('pet care', async () => (await readLog(page)).includes('"name":"PrincessPetCare_View"'), 20000);
  await sleep(3000);
  await tap(page, 205, 175);
  await sleep(1000);
  for (const s of kSplinters) await swipe(page, s, 600);
  await sleep(500);
  check((await readLog(page)).includes('"file":"ToolComplete.mp3"'),
        'offline, the tweezers step did not finish (no ToolComplete in the log)');
});
