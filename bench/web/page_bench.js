// How the tutor's page does in a real browser, reported and not asserted:
// navigation to the first picture of the splash (median of several cold
// loads), the bytes transferred, and the processor the page's renderer
// process costs while the main menu waits (its whole processor time, from
// the browser's own account of its processes, beside the page's task time).
// CALCUVANE_BASE_WEB_DIR names another build of the page (the commit before)
// whose first picture is measured in turn with this one's.
'use strict';

const path = require('node:path');
const h = require(path.join(__dirname, '..', '..', 'tests', 'web', 'page_harness.js'));

const kLoads = 9;
const kSettleMs = 4000;      // the splash dissolves, then the main menu waits
const kIdleSeconds = 20;     // the browser counts processor time in hundredths of a second

const kTargets = { firstFrameMs: 250, kib: 600, idleShare: 0.005 };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function coldLoad(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  await page.goto(url);
  await page.waitForFunction(() => window.calcuvane && window.calcuvane.state.firstSplashFrameAt !== null, null,
    { timeout: 30000 });
  // From the start of the navigation (performance.now() counts from there).
  const { firstFrame, started } = await page.evaluate(() => ({
    firstFrame: window.calcuvane.state.firstSplashFrameAt, started: window.calcuvane.state.startedAt }));
  await page.close();
  return { firstFrame, started, bytes };
}

// Processor seconds of each of the browser's processes, by id.
async function processTimes(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.map((p) => [p.id, { type: p.type, seconds: p.cpuTime }]));
}

async function idleAtMainMenu(context, url) {
  const browserSession = await context.browser().newBrowserCDPSession();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const beforeLoad = await processTimes(browserSession);
  await page.goto(url);
  await page.waitForFunction(() => window.calcuvane && window.calcuvane.state.frames > 0);
  await page.waitForTimeout(kSettleMs);
  // The page's renderer: the renderer that worked hardest while it loaded.
  const loadedAt = await processTimes(browserSession);
  let renderer = null;
  let most = -1;
  for (const [id, now] of loadedAt) {
    const grew = now.seconds - (beforeLoad.has(id) ? beforeLoad.get(id).seconds : 0);
    if (now.type === 'renderer' && grew > most) [renderer, most] = [id, grew];
  }
  const taskTime = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const tasksBefore = await taskTime();
  const before = await processTimes(browserSession);
  const started = Date.now();
  await page.waitForTimeout(kIdleSeconds * 1000);
  const after = await processTimes(browserSession);
  const seconds = (Date.now() - started) / 1000;
  const tasks = ((await taskTime()) - tasksBefore) / seconds;
  const share = (id) => (after.get(id).seconds - (before.has(id) ? before.get(id).seconds : 0)) / seconds;
  let everything = 0;
  for (const id of after.keys()) everything += share(id);
  await page.close();
  return { renderer: share(renderer), tasks, everything };
}

(async () => {
  const served = await h.servePage();
  const browser = await h.launchBrowser();
  try {
    const url = h.pageUrl(served.url, {});
    // Another build of the page to set beside it (the commit before, say),
    // loaded in turn with this one so that both meet the same load of the machine.
    const baseDir = process.env.CALCUVANE_BASE_WEB_DIR;
    const base = baseDir ? await h.servePage(baseDir) : null;
    const loads = [];
    const baseLoads = [];
    for (let i = 0; i < kLoads; ++i) {
      loads.push(await coldLoad(browser.context, url));
      if (base) baseLoads.push(await coldLoad(browser.context, h.pageUrl(base.url, {})));
    }
    if (base) base.server.close();
    const baseFirstFrame = base ? median(baseLoads.map((load) => load.firstFrame)) : null;
    const firstFrame = median(loads.map((load) => load.firstFrame));
    const started = median(loads.map((load) => load.started ?? NaN));
    const kib = loads[loads.length - 1].bytes / 1024;
    const idle = await idleAtMainMenu(browser.context, url);
    const percent = (share) => `${(share * 100).toFixed(2)} %`;
    const row = (name, value, target, met) =>
      console.log(`${name.padEnd(52)} ${value.padStart(10)}   ${target ? `target ${target}${met ? '' : '   (missed)'}` : ''}`);
    console.log('The page in headless Chromium');
    row(`navigation to the splash's first picture (median of ${kLoads})`, `${firstFrame.toFixed(0)} ms`,
      `under ${kTargets.firstFrameMs} ms`, firstFrame < kTargets.firstFrameMs);
    if (Number.isFinite(started)) row('  of which loading, until the machine starts', `${started.toFixed(0)} ms`);
    if (baseFirstFrame !== null) {
      row(`  the same for ${baseDir}`, `${baseFirstFrame.toFixed(0)} ms`,
        'within 10 %', firstFrame <= 1.1 * baseFirstFrame);
    }
    row('transferred (cold load)', `${kib.toFixed(0)} KiB`, `under ${kTargets.kib} KiB`, kib < kTargets.kib);
    row(`processor at the main menu, renderer process (${kIdleSeconds} s)`, percent(idle.renderer),
      `under ${percent(kTargets.idleShare)} of one core`, idle.renderer < kTargets.idleShare);
    row('  of which the page\'s own tasks', percent(idle.tasks));
    row('  every process of the browser together', percent(idle.everything));
  } finally {
    await browser.close();
    served.server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
