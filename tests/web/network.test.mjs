// The work over a school's network: what the site's own server sends (validators, 304 answers, long
// lives for the files named by their content, gzip where brotli is not asked for), the loading's
// progress on a slow line, a second load that takes next to nothing, and a start with the server gone.
// Each case has a server of its own (scripts/web/serve.py, as make web-serve runs it), which logs what
// it sent, and a browser profile of its own.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {launch} from './browser.mjs';

const site = process.env.LABWORK_WEB_SITE;
assert.ok(site && fs.existsSync(path.join(site, 'index.html')), 'LABWORK_WEB_SITE names the built site');
const serveScript = path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web/serve.py');

async function startServer() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'labwork-serve-'));
    const portFile = path.join(folder, 'port'), log = path.join(folder, 'sent');
    const process_ = spawn('/usr/bin/python3', [serveScript, site, '--port', '0', '--print-port-to', portFile,
                                                '--log-to', log], {stdio: ['ignore', 'ignore', 'inherit']});
    const exited = new Promise((resolve) => process_.once('exit', resolve));
    for (let i = 0; i < 100 && !(fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8').trim()); ++i)
        await new Promise((r) => setTimeout(r, 100));
    assert.ok(fs.existsSync(portFile), 'the server started');
    const url = `http://127.0.0.1:${fs.readFileSync(portFile, 'utf8').trim()}/`;
    return {
        url,
        // The bytes of the bodies sent since the mark, and what they were.
        sentSince(mark = 0) {
            const lines = fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean) : [];
            const answers = lines.slice(mark).map((l) => l.split(' '));
            return {bytes: answers.reduce((sum, a) => sum + Number(a[2]), 0), answers, mark: lines.length};
        },
        async stop() {
            if (process_.exitCode === null && process_.signalCode === null)
                process_.kill();
            await exited;
            fs.rmSync(folder, {recursive: true, force: true});
        },
    };
}

const programName = () => /<meta name="labwork-program" content="([^"]+)"/.exec(
    fs.readFileSync(path.join(site, 'index.html'), 'utf8'))[1];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function firstFrame(page) {
    await page.waitForFunction(() => window.labworkPage && window.labworkPage.firstFrameAt, {timeout: 120000});
}

describe('the site\'s own server', () => {
    let server;
    before(async () => { server = await startServer(); });
    after(async () => { await server.stop(); });

    test('the page is asked again each time and answered 304 while it is unchanged', async () => {
        const first = await fetch(server.url, {headers: {'Accept-Encoding': 'br'}});
        assert.equal(first.status, 200);
        assert.equal(first.headers.get('cache-control'), 'no-cache');
        const etag = first.headers.get('etag'), lastModified = first.headers.get('last-modified');
        assert.ok(etag && lastModified, 'the page has validators');
        await first.arrayBuffer();
        for (const headers of [{'If-None-Match': etag}, {'If-Modified-Since': lastModified}]) {
            const again = await fetch(server.url, {headers: {'Accept-Encoding': 'br', ...headers}});
            assert.equal(again.status, 304, JSON.stringify(headers));
            assert.equal((await again.arrayBuffer()).byteLength, 0);
        }
        const other = await fetch(server.url, {headers: {'Accept-Encoding': 'br', 'If-None-Match': '"old"'}});
        assert.equal(other.status, 200, 'another validator is answered in full');
    });

    test('the program\'s files carry their content\'s hash and are kept for a year', async () => {
        const name = programName();
        assert.match(name, /^labwork\.[0-9a-f]{12}$/);
        for (const file of [`${name}.wasm`, `${name}.js`]) {
            const answer = await fetch(server.url + file, {method: 'HEAD'});
            assert.equal(answer.status, 200, file);
            assert.match(answer.headers.get('cache-control'), /max-age=31536000/, file);
            assert.match(answer.headers.get('cache-control'), /immutable/, file);
        }
        const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
        for (const script of page.matchAll(/<script src="([^"]+)"/g))
            assert.match(script[1], /\.[0-9a-f]{12}\.js$/, `the page's ${script[1]} is named by its content`);
    });

    test('a browser that asks for gzip only gets the gzip copy; one that refuses both, the file', async () => {
        const name = `${programName()}.wasm`;
        const bytes = fs.statSync(path.join(site, name)).size;
        const gzip = await fetch(server.url + name, {method: 'HEAD', headers: {'Accept-Encoding': 'gzip, deflate'}});
        assert.equal(gzip.headers.get('content-encoding'), 'gzip');
        assert.equal(Number(gzip.headers.get('content-length')), fs.statSync(path.join(site, name + '.gz')).size);
        const plain = await fetch(server.url + name,
                                  {method: 'HEAD', headers: {'Accept-Encoding': 'br;q=0, gzip;q=0'}});
        assert.equal(plain.headers.get('content-encoding'), null);
        assert.equal(Number(plain.headers.get('content-length')), bytes);
    });
});

describe('loading over a school\'s network', () => {
    test('at 2 Mbit/s the page shows how much of the program has come within 5 s', async () => {
        const server = await startServer();
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            const cdp = await page.createCDPSession();
            await cdp.send('Network.enable');
            await cdp.send('Network.emulateNetworkConditions',
                           {offline: false, latency: 40, downloadThroughput: 2e6 / 8, uploadThroughput: 2e6 / 8});
            page.goto(server.url).catch(() => {});
            const started = Date.now();
            await page.waitForFunction(() => /Загружено [\d,]+ из [\d,]+ МБ \(\d+ %\)/.test(
                document.getElementById('message').innerText), {timeout: 5000, polling: 100});
            const shown = await page.$eval('#message', (m) => m.innerText);
            // The line is slow enough that the number is seen before the end, and it grows.
            await new Promise((r) => setTimeout(r, 1500));
            const later = await page.$eval('#message', (m) => m.innerText);
            const percent = (text) => Number(/\((\d+) %\)/.exec(text)?.[1]);
            assert.ok(percent(shown) < 100, `${shown} (after ${Date.now() - started} ms)`);
            assert.ok(percent(later) > percent(shown), `the progress moves: ${shown} → ${later}`);
            assert.ok(await page.$eval('#progress', (p) => p.value > 0 && p.checkVisibility()), 'the bar is shown');
        } finally {
            await context.close();
            await server.stop();
        }
    });

    test('a second load takes under 300 KB, and with the server gone the work starts again', async () => {
        const server = await startServer();
        const context = await browser.createBrowserContext();
        try {
            const page = await context.newPage();
            await page.setViewport({width: 1700, height: 900});
            await page.goto(server.url);
            await firstFrame(page);
            const first = server.sentSince();
            assert.ok(first.bytes > 1e6, `the first load took the program (${first.bytes} bytes)`);
            // The service worker has kept the build once it is active.
            const kept = await page.evaluate(() => Promise.race([
                navigator.serviceWorker.ready.then(() => true),
                new Promise((r) => setTimeout(() => r(false), 30000))]));
            assert.ok(kept, 'a service worker keeps the work');
            const mark = server.sentSince().mark;
            await page.reload();
            await firstFrame(page);
            const second = server.sentSince(mark);
            assert.ok(second.bytes < 300 * 1024,
                      `the second load took ${second.bytes} bytes: ${JSON.stringify(second.answers)}`);

            await server.stop();
            await page.reload();
            await firstFrame(page);
            assert.equal(await page.$eval('#frame', (f) => getComputedStyle(f).display), 'block',
                         'the work is shown, not an error');
        } finally {
            await context.close();
            await server.stop();
        }
    });
});
