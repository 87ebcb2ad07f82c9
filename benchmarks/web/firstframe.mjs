// The browser build's download and start: how many bytes the page fetches (as the server sends them,
// precompressed) and how long from the start of the page's navigation to the first frame with the window
// on it, in Debian's headless Chromium with WebGL through SwiftShader, served from 127.0.0.1.
//   node benchmarks/web/firstframe.mjs SITE_FOLDER [RUNS]      (make benchmark-web; the site from make web)
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch} from '../../tests/web/browser.mjs';

const site = process.argv[2];
const runs = Number(process.argv[3] || 5);
const goalBytes = 8 * 1000 * 1000;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.error('firstframe: give the site folder (make web builds build-web/site)');
    process.exit(2);
}

const portFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'labwork-bench-')), 'port');
const here = path.dirname(new URL(import.meta.url).pathname);
const server = spawn('/usr/bin/python3', [path.join(here, '../../scripts/web/serve.py'), site, '--port', '0',
                                          '--print-port-to', portFile], {stdio: 'ignore'});
try {
    for (let i = 0; i < 100 && !(fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8').trim()); ++i)
        await new Promise((r) => setTimeout(r, 100));
    const url = `http://127.0.0.1:${fs.readFileSync(portFile, 'utf8').trim()}/`;
    const browser = await launch();
    const firstFrames = [], shownAt = [];
    let bytes = 0;
    try {
        for (let run = 0; run < runs; ++run) {
            const page = await browser.newPage();
            await page.setViewport({width: 1700, height: 900});
            const cdp = await page.createCDPSession();
            await cdp.send('Network.enable');
            await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
            let transferred = 0;
            cdp.on('Network.loadingFinished', (e) => { transferred += e.encodedDataLength; });
            await page.goto(url);
            await page.waitForFunction(() => window.labworkPage && window.labworkPage.firstFrameAt, {timeout: 120000});
            firstFrames.push(await page.evaluate(() => window.labworkPage.firstFrameAt));
            bytes = transferred;
            await page.close();
        }
    } finally {
        await browser.close();
    }
    firstFrames.sort((a, b) => a - b);
    const median = firstFrames[Math.floor(firstFrames.length / 2)];
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log(`download: ${bytes} bytes (${mb(bytes)} MB) as sent, goal within ${mb(goalBytes)} MB: ` +
                (bytes <= goalBytes ? 'met' : 'NOT met'));
    for (const name of fs.readdirSync(site).filter((f) => !/\.(gz|br)$/.test(f)).sort()) {
        const plain = fs.statSync(path.join(site, name)).size;
        const br = fs.existsSync(path.join(site, name + '.br')) ? fs.statSync(path.join(site, name + '.br')).size : plain;
        console.log(`  ${name.padEnd(30)} ${String(plain).padStart(10)} bytes, ${String(br).padStart(9)} brotli`);
    }
    console.log(`first frame: median ${median.toFixed(0)} ms after navigation over ${runs} loads ` +
                `(min ${firstFrames[0].toFixed(0)}, max ${firstFrames[firstFrames.length - 1].toFixed(0)})`);
} finally {
    server.kill();
}
