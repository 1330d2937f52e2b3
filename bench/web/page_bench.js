// How the tutor's page does in a real browser, reported and not asserted:
// page load to the first picture of the splash (median of several cold
// loads), the bytes transferred, and the processor the page costs while the
// main menu waits. Targets: within 0.5 s, under 1 MB, under 2% of one core.
'use strict';

const path = require('node:path');
const h = require(path.join(__dirname, '..', '..', 'tests', 'web', 'page_harness.js'));

const kLoads = 7;
const kIdleSeconds = 10;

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
  const firstFrame = await page.evaluate(() => window.calcuvane.state.firstSplashFrameAt);
  await page.close();
  return { firstFrame, bytes };
}

async function idleAtMainMenu(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  // The splash dissolves, then the main menu waits (about a second in all).
  await page.waitForFunction(() => window.calcuvane && window.calcuvane.state.frames > 0);
  await page.waitForTimeout(3000);
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const before = await busy();
  const started = Date.now();
  await page.waitForTimeout(kIdleSeconds * 1000);
  const seconds = (Date.now() - started) / 1000;
  const share = ((await busy()) - before) / seconds;
  await page.close();
  return share;
}

(async () => {
  const served = await h.servePage();
  const browser = await h.launchBrowser();
  try {
    const url = h.pageUrl(served.url, {});
    const loads = [];
    for (let i = 0; i < kLoads; ++i) loads.push(await coldLoad(browser.context, url));
    const firstFrame = median(loads.map((load) => load.firstFrame));
    const transferred = loads[loads.length - 1].bytes;
    const idle = await idleAtMainMenu(browser.context, url);
    const row = (name, value, target, met) => console.log(`${name.padEnd(44)} ${value.padStart(12)}   target ${target}${met ? '' : '   (missed)'}`);
    console.log('The page in headless Chromium');
    row(`load to the splash's first picture (median of ${kLoads})`, `${firstFrame.toFixed(0)} ms`, '500 ms', firstFrame <= 500);
    row('transferred (cold load)', `${(transferred / 1024).toFixed(0)} KiB`, '1 MB', transferred < 1e6);
    row(`processor at the main menu (${kIdleSeconds} s)`, `${(idle * 100).toFixed(2)} %`, '2 % of one core', idle < 0.02);
  } finally {
    await browser.close();
    served.server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
