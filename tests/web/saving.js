// The page's store between visits, in the browser's own storage: scripted
// runs without --store, each on a new page of the same origin, as a child
// coming back. An item unlocked and a language chosen are there on the next
// visit, also after the tab was killed right after the flush; a damaged
// stored value is set aside and the game starts from defaults; a storage
// that refuses every write is said once and the game plays on from memory.
//
//   node saving.js WEB_PAGE_DIR
'use strict';
const fs = require('fs');
const {runTest, watchConsole} = require('./browser.js');

const kStore = 'quillmere-store';
const kFirstRunWrites = 162;

// One visit: the script played on a new page, its log, stderr, the files it
// left in /run and the origin's storage after it. stored: values put into
// the storage before the page starts (null removes everything).
async function visit(ctx, script, flags, problems, {refuseStorage = false, kill = false, stored} = {}) {
  const t0 = Date.now();
  const page = await ctx.browser.newPage();
  watchConsole(page, problems);
  const args = ['--headless', '--seed', '1', '--size', '1024x768', '--log', '/run/log.jsonl',
                '--script', '/run/script.txt', ...flags];
  await page.evaluateOnNewDocument((args, script, refuseStorage, stored) => {
    if (stored === null) localStorage.clear();
    for (const [key, value] of Object.entries(stored || {})) localStorage.setItem(key, value);
    if (refuseStorage) {
      Storage.prototype.setItem = function () {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
    }
    const err = [];
    window.Module = {
      arguments: args,
      printErr: (t) => err.push(t),
      qmBeforeMain() {
        FS.mkdir('/run');
        FS.writeFile('/run/script.txt', script);
        FS.chdir('/run');
      },
      qmFinished(code) {
        const files = {};
        for (const name of FS.readdir('/run'))
          if (name !== '.' && name !== '..') files[name] = FS.readFile(`/run/${name}`, {encoding: 'utf8'});
        window.qmResult = {code, stderr: err.join('\n'), files};
      },
    };
  }, args, script, refuseStorage, stored);
  await page.goto(ctx.url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.qmResult !== undefined, {timeout: 0, polling: 100});
  const result = await page.evaluate(() => ({...window.qmResult, storage: {...localStorage}}));
  if (process.env.QM_WEB_VERBOSE) console.log(`visit ${flags.join(' ')}: ${Date.now() - t0} ms`);
  // The tab's renderer is killed: no unload handler, nothing more runs.
  if (kill) killRenderers(ctx.browser.process().pid);
  await page.close();
  return result;
}

// Every renderer process of the browser (only one page is open when this is
// called), found by walking the browser's descendants.
function killRenderers(browserPid) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch (e) { /* gone meanwhile */ }
  }
  const todo = [browserPid];
  let killed = 0;
  while (todo.length) {
    const pid = todo.pop();
    for (const child of children.get(pid) || []) {
      todo.push(child);
      let cmd = '';
      try { cmd = fs.readFileSync(`/proc/${child}/cmdline`, 'utf8'); } catch (e) { continue; }
      if (cmd.includes('--type=renderer')) {
        process.kill(child, 'SIGKILL');
        killed++;
      }
    }
  }
  if (!killed) throw new Error('no renderer process to kill');
}

const count = (text, needle) => text.split(needle).length - 1;

const chooseLanguage5 = 'wait 1.5\ntap 943 250\nwait 1.5\ntap 510 450\nwait 1\n';
// The make-up scene's second item of the first category: locked on a first
// run; a tap asks for the rewarded video, watched to its end it unlocks.
const makeUp = ['--host', 'desktop', '--scene', 'PrincessMakeUp'];
const unlockItem = 'wait 0.5\ntap 90 615\nwait 0.7\ntap 935 460\nwait 5.6\n';
const tapItem = 'wait 0.5\ntap 90 615\nwait 0.7\ntap 935 460\nwait 1\n';

runTest('saving', async (ctx, check, problems) => {
  let r = await visit(ctx, chooseLanguage5, [], problems);
  check(r.code === 0 && count(r.files['log.jsonl'], '"ev":"store"') === kFirstRunWrites + 1,
        `the first visit did not write the defaults and the language:\n${r.stderr}\n${r.files['log.jsonl']}`);

  r = await visit(ctx, unlockItem, makeUp, problems, {kill: true});
  const log = r.files['log.jsonl'];
  check(log.includes('"ev":"store","key":"PrincessMakeUp_Item_lock[1][2]","value":true'),
        `the rewarded video unlocked nothing:\n${log}`);
  check(!log.includes('"ev":"store","key":"temp"'), 'the second visit wrote the first-run defaults again');

  r = await visit(ctx, tapItem, makeUp, problems);
  check(r.code === 0 && !r.files['log.jsonl'].includes('callRewardedVideo'),
        `the item unlocked before the tab was killed is locked again:\n${r.files['log.jsonl']}`);
  r = await visit(ctx, 'wait 0.2\ndump title.json\n', [], problems);
  check((r.files['title.json'] || '').includes('Language_title_5.png'),
        'the language chosen on the first visit is not the title\'s');

  r = await visit(ctx, 'wait 0.2\n', [], problems, {stored: {[kStore]: 'quillmere-store 1\nb 3 key'}});
  const damaged = r.storage[`${kStore}.damaged`];
  check(r.code === 0 && /was damaged/.test(r.stderr) && damaged === 'quillmere-store 1\nb 3 key',
        `a damaged store was not set aside: ${r.stderr} / ${damaged}`);
  check(count(r.files['log.jsonl'], '"ev":"store","key"') === kFirstRunWrites,
        'after a damaged store the game did not start from its defaults');

  r = await visit(ctx, chooseLanguage5, [], problems, {refuseStorage: true, stored: null});
  const said = count(r.stderr, 'cannot save the store');
  check(r.code === 0 && said === 1 && /QuotaExceededError/.test(r.stderr),
        `a refused storage was said ${said} times, not once:\n${r.stderr}`);
  check(count(r.files['log.jsonl'], '"ev":"scene","name":"Mainscreen"') === 2,
        'with a refused storage the language choice did not rebuild the title');
});
