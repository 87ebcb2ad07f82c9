// The work's page as the browser tests drive it: where the controls are in the window's layout, the
// page opened in a browser, clicks, taps and keys at the place a control is shown, the canvas's pictures,
// and the needles read from them against the desktop program's own pictures (LABWORK_WEB_REFERENCES).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {PNG} from 'pngjs';

export const url = process.env.LABWORK_WEB_URL;
export const references = process.env.LABWORK_WEB_REFERENCES;
assert.ok(url, 'LABWORK_WEB_URL names the served site (tests/web/run.sh sets it)');
assert.ok(references && fs.existsSync(references), 'LABWORK_WEB_REFERENCES names the desktop pictures');

// Places in the window's layout (pixels of the 1600 × 800 window): the page buttons and, on the task
// page (which starts at 8, 8), the circuit buttons, the key and the needles' pivots.
export const pageButtons = {Btn_tit: [1404, 452], Btn_teor: [1404, 484], Btn_exp1: [1404, 516], Btn_vopr: [1404, 548],
                     Btn_close: [1404, 678]};
export const buttonSize = [160, 25];
export const task = ([x, y, w, h]) => [8 + x + w / 2, 8 + y + h / 2];
export const taskControls = {SpeedButton1: task([1160, 25, 200, 28]), SpeedButton2: task([1160, 65, 200, 28]),
                      SpeedButton3: task([1160, 105, 200, 28]), SpeedButton4: task([1160, 145, 200, 28]),
                      Img_vkl1: task([560, 64, 182, 116])};
export const pivots = {needleA: [8 + 696 + 77, 8 + 294 + 83], needleV: [8 + 143 + 77, 8 + 177 + 83]};

export const centre = (name) => {
    if (pageButtons[name])
        return [pageButtons[name][0] + buttonSize[0] / 2, pageButtons[name][1] + buttonSize[1] / 2];
    return taskControls[name];
};


// `beforePage` runs in the page before any of its own scripts.
export async function openWork(browser, width, height, deviceScaleFactor = 1,
                               {hasTouch = false, isMobile = false, beforePage = null} = {}) {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor, hasTouch, isMobile});
    if (beforePage)
        await page.evaluateOnNewDocument(beforePage);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    await page.waitForFunction(() => window.labworkPage && window.labworkPage.firstFrameAt, {timeout: 90000});
    const box = await (await page.$('#qtcanvas')).boundingBox();
    const scale = await page.evaluate(() => window.labworkPage.scale);
    return {page, box, scale, errors, viewport: {width, height, deviceScaleFactor, hasTouch, isMobile}};
}

// Where a control is drawn on the page, in CSS pixels.
export function shownAt(work, name) {
    const [x, y] = centre(name);
    return [work.box.x + x * work.scale, work.box.y + y * work.scale];
}

export async function tap(work, name) {
    await work.page.touchscreen.tap(...shownAt(work, name));
}

// A finger kept on the control a while before it is lifted.
export async function pressAndHold(work, name, ms = 700) {
    const finger = await work.page.touchscreen.touchStart(...shownAt(work, name));
    await new Promise((r) => setTimeout(r, ms));
    await finger.end();
}

export async function click(work, name) {
    const [x, y] = centre(name);
    await work.page.mouse.click(work.box.x + x * work.scale, work.box.y + y * work.scale);
}

export async function shot(work) {
    const png = await work.page.screenshot({clip: work.box, captureBeyondViewport: false});
    return PNG.sync.read(Buffer.from(png));
}

// Waits until the canvas shows the same picture in three looks in a row, a frame apart at least:
// every animation has then ended.
export async function still(work) {
    let last = null, same = 0;
    for (let i = 0; i < 400; ++i) {
        const image = await shot(work);
        if (last && Buffer.compare(image.data, last.data) === 0) {
            if (++same === 2)
                return image;
        } else {
            same = 0;
        }
        last = image;
        await new Promise((r) => setTimeout(r, 150));
    }
    throw new Error('the canvas never came to rest');
}

// Browser frames the program has waited for, one for each position of an animation.
export async function framesWaited(work) {
    return work.page.evaluate(() => window.labworkPage.loader.module().labworkHeldInput.framesWaited);
}

// Positions the desktop's animations drew up to the end of a reference's script.
export function positions(name) {
    return JSON.parse(fs.readFileSync(path.join(references, `${name}.final.json`), 'utf8')).pm;
}

export function reference(name) {
    return PNG.sync.read(fs.readFileSync(path.join(references, `${name}.png`)));
}

// Pixels that differ between the browser's picture and the desktop's, over the area both cover.
export function differences(a, b) {
    const width = Math.min(a.width, b.width), height = Math.min(a.height, b.height);
    let count = 0;
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            const i = (a.width * y + x) * 4, j = (b.width * y + x) * 4;
            if (a.data[i] !== b.data[j] || a.data[i + 1] !== b.data[j + 1] || a.data[i + 2] !== b.data[j + 2])
                ++count;
        }
    return count;
}

export function saveFailure(image, name) {
    const folder = process.env.LABWORK_WEB_SHOTS;
    if (folder)
        fs.writeFileSync(path.join(folder, `${name}.png`), PNG.sync.write(image));
}

// The needle's angle in whole degrees from straight up, positive to the left: the ray from the pivot
// along which the picture is darkest, past the pivot's cap and short of the scale's marks.
export function needleAngle(image, [px, py], scale = 1) {
    let best = null;
    for (let degrees = -70; degrees <= 70; ++degrees) {
        const radians = degrees * Math.PI / 180;
        let darkness = 0;
        for (let r = 30; r <= 62; ++r) {
            const x = Math.round((px - r * Math.sin(radians)) * scale);
            const y = Math.round((py - r * Math.cos(radians)) * scale);
            const i = (image.width * y + x) * 4;
            darkness += 765 - image.data[i] - image.data[i + 1] - image.data[i + 2];
        }
        if (!best || darkness > best.darkness)
            best = {degrees, darkness};
    }
    return best.degrees;
}

// Where the desktop's needles stopped: as its trace says, and as the reader reads its picture (the
// reader is checked against the trace here, within the degree a drawn line's pixels leave open).
export function expectedAngles(name) {
    const final = JSON.parse(fs.readFileSync(path.join(references, `${name}.final.json`), 'utf8'));
    const desktop = reference(name);
    const read = {needleA: needleAngle(desktop, pivots.needleA), needleV: needleAngle(desktop, pivots.needleV)};
    for (const needle of ['needleA', 'needleV'])
        assert.ok(Math.abs(read[needle] - final[needle]) <= 1,
                  `the reader reads ${read[needle]}° on the desktop's ${name}, its trace says ${final[needle]}°`);
    return read;
}

export function readNeedles(image, scale = 1) {
    return {needleA: needleAngle(image, pivots.needleA, scale), needleV: needleAngle(image, pivots.needleV, scale)};
}

// The browser blends a line's edge pixels without the desktop's SIMD code, a shade apart, which can tip
// the reader between two neighbouring degrees: a needle is where the desktop's is within that degree.
export function assertNeedlesAt(image, expected, scale = 1, within = 1) {
    const read = readNeedles(image, scale);
    for (const needle of ['needleA', 'needleV'])
        assert.ok(Math.abs(read[needle] - expected[needle]) <= within,
                  `${needle} reads ${read[needle]}°, the desktop's ${expected[needle]}°`);
}

// Fonts are the same (Liberation Sans) but set by the browser build's FreeType without the desktop's
// fontconfig, so glyph edges may differ by a shade; every other pixel must be the desktop's.
export const glyphShadeAllowance = 0.004;

// Filtered down, the shades in which glyph and line edges differ are averaged with their neighbours.
export const scaledShade = 32;

export const circuits = [['SpeedButton1', 'r1'], ['SpeedButton2', 'r2'], ['SpeedButton3', 'series'],
                  ['SpeedButton4', 'parallel']];
