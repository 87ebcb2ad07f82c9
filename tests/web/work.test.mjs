// The whole work in Debian's Chromium, by real clicks on the page, against the desktop program's own
// pictures of the same steps (drawn off screen by labwork-script into LABWORK_WEB_REFERENCES).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {PNG} from 'pngjs';
import {launch} from './browser.mjs';
import {url, references, pageButtons, taskControls, centre, shownAt, tap, pressAndHold, click, shot, still,
        framesWaited, positions, reference, differences, saveFailure, expectedAngles, assertNeedlesAt,
        glyphShadeAllowance, scaledShade, circuits, openWork as openWorkIn} from './workpage.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const openWork = (...args) => openWorkIn(browser, ...args);

// The desktop's picture shown by the same browser at the same place and scale as the work's canvas:
// drawn 1:1 on a canvas of its own, scaled by the same transform, so that both go through the same
// filtering. Returns the picture of it.
async function desktopAsShown(work, name) {
    const page = await browser.newPage();
    try {
        await page.setViewport(work.viewport);
        const data = fs.readFileSync(path.join(references, `${name}.png`)).toString('base64');
        await page.setContent('<body style="margin:0;background:#404040"></body>');
        await page.evaluate(async (data, box, scale) => {
            const picture = new Image();
            picture.src = `data:image/png;base64,${data}`;
            await picture.decode();
            const frame = document.createElement('div');
            Object.assign(frame.style, {position: 'absolute', left: `${box.x}px`, top: `${box.y}px`,
                                        width: `${box.width}px`, height: `${box.height}px`, overflow: 'hidden'});
            const canvas = document.createElement('canvas');
            canvas.width = picture.width;
            canvas.height = picture.height;
            Object.assign(canvas.style, {display: 'block', transformOrigin: '0 0', transform: `scale(${scale})`});
            canvas.getContext('2d').drawImage(picture, 0, 0);
            frame.appendChild(canvas);
            document.body.appendChild(frame);
            await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        }, data, work.box, work.scale);
        return PNG.sync.read(Buffer.from(await page.screenshot({clip: work.box, captureBeyondViewport: false})));
    } finally {
        await page.close();
    }
}

// Pixels that differ by more than `shade` in a channel, for pictures scaled by the browser. The
// outermost pixels are left out: there the filter blends the picture with what lies around it, which
// the two layers do each in its own way.
function differencesBeyond(a, b, shade) {
    const width = Math.min(a.width, b.width), height = Math.min(a.height, b.height);
    const edge = 3;
    let count = 0;
    for (let y = edge; y < height - edge; ++y)
        for (let x = edge; x < width - edge; ++x) {
            const i = (a.width * y + x) * 4, j = (b.width * y + x) * 4;
            if (Math.abs(a.data[i] - b.data[j]) > shade || Math.abs(a.data[i + 1] - b.data[j + 1]) > shade ||
                Math.abs(a.data[i + 2] - b.data[j + 2]) > shade)
                ++count;
        }
    return count;
}

describe('the work at 1:1', () => {
    let work;
    before(async () => { work = await openWork(1700, 900); });
    after(async () => { await work.page.close(); });

    test('the window shows whole at its own size', async () => {
        assert.equal(work.scale, 1);
        assert.equal(Math.round(work.box.width), 1600);
        assert.equal(Math.round(work.box.height), 800);
    });

    test('the page says what the work cannot do in a browser', async () => {
        const note = await work.page.$eval('#note', (n) => n.innerText);
        assert.match(note, /разрешение экрана не меняется/);
    });

    for (const [button, name] of [['Btn_teor', 'page-procedure'], ['Btn_vopr', 'page-questions'],
                                  ['Btn_tit', 'page-title'], ['Btn_exp1', 'page-task']]) {
        test(`${button} shows the page as the desktop draws it`, async () => {
            await click(work, button);
            const image = await still(work);
            const desktop = reference(name);
            const differing = differences(image, desktop);
            if (differing > 0)
                saveFailure(image, name);
            assert.ok(differing <= glyphShadeAllowance * desktop.width * desktop.height,
                      `${differing} pixels differ from the desktop's ${name}`);
        });
    }

    for (const [circuit, name] of circuits) {
        test(`${circuit}, then the key: one position a browser frame, the needles stop where the desktop's do`,
             async () => {
            await click(work, 'Btn_exp1');
            await still(work);
            const atStart = await framesWaited(work);
            await click(work, circuit);
            await still(work);
            const slid = await framesWaited(work);
            assert.equal(slid - atStart, positions(`slid-${name}`) - positions('page-task'),
                         'the slide shows each of its positions for one frame');
            await click(work, 'Img_vkl1');
            const image = await still(work);
            assert.equal(await framesWaited(work) - slid, positions(`bench-${name}`) - positions(`slid-${name}`),
                         'the sweeps show each of their positions for one frame');
            const expected = expectedAngles(`bench-${name}`);
            saveFailure(image, `bench-${name}`);
            assertNeedlesAt(image, expected);
            const desktop = reference(`bench-${name}`);
            const differing = differences(image, desktop);
            assert.ok(differing <= glyphShadeAllowance * desktop.width * desktop.height,
                      `${differing} pixels differ from the desktop's bench-${name}`);
            // The key opened again, ready for the next circuit.
            await click(work, 'Img_vkl1');
            await still(work);
        });
    }

    test('a click during a slide is handled nested in it, and the work goes on', async () => {
        await click(work, 'Btn_exp1');
        await still(work);
        await click(work, 'SpeedButton3');
        // In the middle of the resistors' slide: another circuit, then the first again.
        await new Promise((r) => setTimeout(r, 120));
        const during = await shot(work);
        await click(work, 'SpeedButton2');
        await click(work, 'SpeedButton1');
        const afterwards = await still(work);
        assert.notEqual(Buffer.compare(during.data, afterwards.data), 0, 'the slide was still going at the click');
        await click(work, 'Img_vkl1');
        const image = await still(work);
        saveFailure(image, 'nested');
        assertNeedlesAt(image, expectedAngles('bench-r1'));
        await click(work, 'Img_vkl1');
        await still(work);
        assert.deepEqual(work.errors, []);
    });

    test('"выход" ends the work: the page says so and starts it again', async () => {
        await click(work, 'Btn_close');
        await work.page.waitForFunction(() => window.labworkPage.ended === true, {timeout: 20000});
        const text = await work.page.$eval('#message', (m) => m.innerText);
        assert.match(text, /Работа завершена/);
        assert.equal(await work.page.$eval('#frame', (c) => getComputedStyle(c).display), 'none');
        await Promise.all([work.page.waitForNavigation(), work.page.click('#message button')]);
        await work.page.waitForFunction(() => window.labworkPage && window.labworkPage.firstFrameAt, {timeout: 90000});
        assert.equal(await work.page.$eval('#frame', (c) => getComputedStyle(c).display), 'block');
        assert.equal(await work.page.evaluate(() => window.labworkPage.ended), undefined);
    });

    test('Esc typed during a slide ends the work once the slide\'s handler has returned', async () => {
        const box = await (await work.page.$('#qtcanvas')).boundingBox();
        work.box = box;
        await click(work, 'Btn_exp1');
        await still(work);
        await click(work, 'SpeedButton3');
        await new Promise((r) => setTimeout(r, 120));
        const during = await framesWaited(work);
        assert.ok(during > 0 && during < positions('slid-series') - positions('page-task'),
                  `the slide was going when Esc came (${during} frames in)`);
        await work.page.keyboard.press('Escape');
        await work.page.waitForFunction(() => window.labworkPage.ended === true, {timeout: 20000});
        assert.match(await work.page.$eval('#message', (m) => m.innerText), /Работа завершена/);
        assert.deepEqual(work.errors, []);
    });
});

describe('a 1366 × 768 Chromebook', () => {
    let work;
    // The viewport a Chromebook's browser leaves of a 1366 × 768 screen with its tab strip and toolbar.
    before(async () => { work = await openWork(1366, 768 - 110); });
    after(async () => { await work.page.close(); });

    test('the window is scaled down whole, every button inside the viewport', async () => {
        assert.ok(work.scale < 1);
        assert.ok(work.box.x >= 0 && work.box.y >= 0);
        assert.ok(work.box.x + work.box.width <= 1366 + 0.5 && work.box.y + work.box.height <= 658 + 0.5);
        for (const name of [...Object.keys(pageButtons), ...Object.keys(taskControls)]) {
            const [x, y] = centre(name);
            assert.ok(work.box.x + x * work.scale < 1366 && work.box.y + y * work.scale < 658, name);
        }
    });

    test('every page button shows its page as the desktop\'s picture shown at the same scale', async () => {
        const looks = {};
        for (const [button, name] of [['Btn_teor', 'page-procedure'], ['Btn_vopr', 'page-questions'],
                                      ['Btn_tit', 'page-title'], ['Btn_exp1', 'page-task']]) {
            await click(work, button);
            const image = await still(work);
            looks[button] = image.data;
            const desktop = await desktopAsShown(work, name);
            const differing = differencesBeyond(image, desktop, scaledShade);
            if (differing > 0) {
                saveFailure(image, `chromebook-${name}`);
                saveFailure(desktop, `chromebook-${name}-desktop`);
            }
            assert.ok(differing <= glyphShadeAllowance * image.width * image.height,
                      `${differing} pixels differ from the desktop's ${name} at ${work.scale}`);
        }
        const distinct = new Set(Object.values(looks).map((d) => d.toString('base64')));
        assert.equal(distinct.size, 4, 'each page button shows a page of its own');
    });

    for (const [circuit, name] of circuits) {
        test(`${circuit} and the key work where they are shown`, async () => {
            await click(work, 'Btn_exp1');
            await still(work);
            await click(work, circuit);
            await still(work);
            await click(work, 'Img_vkl1');
            const image = await still(work);
            saveFailure(image, `chromebook-bench-${name}`);
            const scale = image.width / 1600;
            assertNeedlesAt(image, expectedAngles(`bench-${name}`), scale, 2);
            const desktop = await desktopAsShown(work, `bench-${name}`);
            const differing = differencesBeyond(image, desktop, scaledShade);
            assert.ok(differing <= glyphShadeAllowance * image.width * image.height,
                      `${differing} pixels differ from the desktop's bench-${name} at ${work.scale}`);
            await click(work, 'Img_vkl1');
            await still(work);
        });
    }

    test('"выход" works where it is shown', async () => {
        await click(work, 'Btn_close');
        await work.page.waitForFunction(() => window.labworkPage.ended === true, {timeout: 20000});
    });
});

describe('a dense screen (device pixel ratio 2)', () => {
    let work;
    before(async () => { work = await openWork(1700, 900, 2); });
    after(async () => { await work.page.close(); });

    test('the window is laid out as at 1:1 and drawn in the screen\'s own pixels', async () => {
        assert.equal(work.scale, 1);
        assert.equal(Math.round(work.box.width), 1600);
        const backing = await work.page.$eval('#qtcanvas', (c) => [c.width, c.height]);
        assert.deepEqual(backing, [3200, 1600]);
    });

    test('a circuit and the key work, the needles stop where the desktop\'s do', async () => {
        await click(work, 'Btn_exp1');
        await still(work);
        await click(work, 'SpeedButton4');
        await still(work);
        await click(work, 'Img_vkl1');
        const image = await still(work);
        saveFailure(image, 'dense-bench-parallel');
        assert.equal(image.width, 3200);
        assertNeedlesAt(image, expectedAngles('bench-parallel'), 2);
    });

    test('Esc typed with nothing running ends the work', async () => {
        await work.page.keyboard.press('Escape');
        await work.page.waitForFunction(() => window.labworkPage.ended === true, {timeout: 20000});
    });
});

// A screen reader in the browser, by the keyboard alone: the canvas names the focused control as its
// active descendant, and the live region says what the desktop's reader hears.
describe('a screen reader in the browser', () => {
    let work;
    before(async () => { work = await openWork(1700, 900); });
    after(async () => { await work.page.close(); });

    const focused = () => work.page.evaluate(() => {
        const canvas = document.getElementById('qtcanvas');
        const element = document.getElementById(canvas.getAttribute('aria-activedescendant') || '');
        return element && {role: element.getAttribute('role'), name: element.textContent,
                           inCanvas: canvas.contains(element)};
    });
    const lastSaid = () => work.page.$eval('#spoken', (s) => s.lastElementChild?.textContent ?? '');
    const keys = async (...names) => {
        for (const name of names) {
            await work.page.keyboard.press(name);
            await new Promise((r) => setTimeout(r, 50));
        }
        await still(work);
    };

    test('Tab to "задание", Enter: the focus and the page shown are told', async () => {
        assert.equal(await work.page.evaluate(() => document.activeElement.id), 'qtcanvas');
        await keys('Tab', 'Tab');
        assert.deepEqual(await focused(), {role: 'button', name: 'задание', inCanvas: true});
        await keys('Enter');
        assert.match(await lastSaid(), /^Задание 1/);
    });

    test('R1 and the key by the keyboard: the live region says the readings', async () => {
        await keys('Tab', 'Tab', 'Tab');
        const circuit = await focused();
        assert.equal(circuit.role, 'button');
        assert.match(circuit.name, /^резистор эр один/);
        await keys('Space');
        await keys('Tab', 'Tab', 'Tab', 'Tab');
        assert.deepEqual(await focused(), {role: 'button', name: 'ключ разомкнут', inCanvas: true});
        await keys('Enter');
        assert.deepEqual(await focused(), {role: 'button', name: 'ключ замкнут', inCanvas: true});
        const said = await work.page.$eval('#spoken', (s) => [...s.children].map((c) => c.textContent));
        assert.ok(said.includes('ключ замкнут'), `the key's new name is said: ${JSON.stringify(said)}`);
        assert.match(said.at(-1), /вольтметр: 6 вольт/);
        assert.match(said.at(-1), /амперметр: 1,5 ампера/);
    });

    test('the browser\'s accessibility tree has the work, named in Russian, and the focused control', async () => {
        const session = await work.page.createCDPSession();
        const {nodes} = await session.send('Accessibility.getFullAXTree');
        await session.detach();
        const property = (node, name) => (node.properties || []).find((p) => p.name === name)?.value;
        const named = (role, name) => nodes.find((n) => n.role?.value === role && n.name?.value === name);
        const application = nodes.find((n) => n.role?.value === 'application');
        assert.ok(application, 'the canvas is an application');
        assert.equal(application.name.value,
                     'Лабораторная работа «Последовательное и параллельное соединение проводников»');
        assert.equal(property(application, 'focused')?.value, true, 'the canvas has the focus');
        const key = named('button', 'ключ замкнут');
        assert.ok(key, `the key is in the tree: ${JSON.stringify(nodes.map((n) => [n.role?.value, n.name?.value]))}`);
        const active = property(application, 'activedescendant')?.relatedNodes?.[0]?.backendDOMNodeId;
        assert.equal(active, key.backendDOMNodeId, 'the key is the canvas\'s active descendant');
        assert.ok(named('button', 'задание'), 'the page button the focus passed is in the tree');
    });
});

// WCAG's relative luminance and contrast ratio of two pixels' colours.
function contrast([r1, g1, b1], [r2, g2, b2]) {
    const luminance = (r, g, b) => {
        const linear = (c) => (c /= 255) <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const [a, b] = [luminance(r1, g1, b1), luminance(r2, g2, b2)].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
}

describe('any screen shape', () => {
    let work;
    before(async () => { work = await openWork(412, 915, 2.625, {hasTouch: true, isMobile: true}); });
    after(async () => { await work.page.close(); });

    const fitted = () => work.page.evaluate(() => {
        const box = document.getElementById('qtcanvas').getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return {scale: window.labworkPage.scale, width: box.width, height: box.height, left: box.left,
                top: box.top, room: Math.min(1, stage.width / 1600, stage.height / 800),
                viewport: [innerWidth, innerHeight]};
    });

    test('a phone held upright offers to turn it, with the work fitted and the note wrapped', async () => {
        const turn = await work.page.$eval('#turn', (t) => t.checkVisibility() && t.innerText);
        assert.match(turn, /Поверните устройство/);
        const fit = await fitted();
        assert.ok(Math.abs(fit.scale - fit.room) < 1e-9, `fitted at ${fit.scale}, room for ${fit.room}`);
        assert.ok(Math.abs(fit.width - 1600 * fit.scale) < 1 && fit.left >= 0 && fit.left + fit.width <= 412.5,
                  JSON.stringify(fit));
        const note = await work.page.$eval('#note', (n) => ({scroll: [n.scrollWidth, n.scrollHeight],
                                                            client: [n.clientWidth, n.clientHeight],
                                                            lines: Math.round(n.clientHeight / 17)}));
        assert.ok(note.scroll[0] <= note.client[0] && note.scroll[1] <= note.client[1],
                  `the note is shown whole: ${JSON.stringify(note)}`);
        assert.ok(note.lines > 1, `the note wraps: ${JSON.stringify(note)}`);
        saveFailure(await shot({...work, box: {x: 0, y: 0, width: 412, height: 915}}), 'portrait');
    });

    test('turned to landscape, the work is fitted again within a second, and a tap lands on it', async () => {
        const before = await still(work);
        const turned = Date.now();
        await work.page.setViewport({width: 915, height: 412, deviceScaleFactor: 2.625, hasTouch: true,
                                     isMobile: true, isLandscape: true});
        await work.page.waitForFunction(() => {
            const box = document.getElementById('qtcanvas').getBoundingClientRect();
            const stage = document.getElementById('stage').getBoundingClientRect();
            const room = Math.min(1, stage.width / 1600, stage.height / 800);
            return window.labworkPage.scale === room && Math.abs(box.width - 1600 * room) < 1;
        }, {timeout: 1000, polling: 'raf'});
        const took = Date.now() - turned;
        const fit = await fitted();
        assert.ok(fit.scale > 0.4, `the work is larger turned (${fit.scale}, in ${took} ms)`);
        assert.equal(await work.page.$eval('#turn', (t) => t.checkVisibility()), false, 'no offer to turn');
        work.box = await (await work.page.$('#qtcanvas')).boundingBox();
        work.scale = fit.scale;
        await tap(work, 'Btn_tit');
        const title = await still(work);
        assert.notEqual(title.width, before.width, 'the picture is of the new size');
        await tap(work, 'Btn_vopr');
        const questions = await still(work);
        saveFailure(questions, 'landscape-questions');
        assert.notEqual(Buffer.compare(questions.data, title.data), 0, 'a tap on "вопросы" showed its page');
        await tap(work, 'Btn_tit');
        assert.equal(Buffer.compare((await still(work)).data, title.data), 0, 'a tap on "титульный лист" showed it');
    });

    test('the focused control has a frame of 2 page pixels at least, 3:1 against what is beside it',
         async () => {
        await work.page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
        work.box = await (await work.page.$('#qtcanvas')).boundingBox();
        work.scale = await work.page.evaluate(() => window.labworkPage.scale);
        await work.page.focus('#qtcanvas');
        await work.page.keyboard.press('Tab');
        await still(work);
        const ring = await work.page.$eval('#focus-ring', (r) => r.checkVisibility() &&
            {...r.getBoundingClientRect().toJSON(),
             colour: getComputedStyle(r).borderTopColor.match(/\d+/g).map(Number)});
        assert.ok(ring, 'the frame is shown');
        const [cx, cy] = shownAt(work, 'Btn_teor');
        assert.ok(ring.left < cx - 80 * work.scale && ring.right > cx + 80 * work.scale &&
                  ring.top < cy - 12 * work.scale && ring.bottom > cy + 12 * work.scale,
                  `the frame is around "ход работы": ${JSON.stringify(ring)}`);
        const picture = await work.page.screenshot({clip: {x: ring.left - 4, y: ring.top - 4, width: ring.width + 8,
                                                            height: ring.height + 8}});
        const image = PNG.sync.read(Buffer.from(picture));
        saveFailure(image, 'focus-ring');
        const at = (x, y) => {
            const i = (image.width * y + x) * 4;
            return [image.data[i], image.data[i + 1], image.data[i + 2]];
        };
        // Down through the middle of the frame's top edge: what lies outside, the frame, what lies inside.
        const x = Math.round(image.width / 2);
        const column = Array.from({length: 12}, (_, y) => at(x, y));
        const frameColour = ring.colour.slice(0, 3);
        const ofFrame = column.filter((c) => c.every((v, i) => Math.abs(v - frameColour[i]) <= 8));
        assert.ok(ofFrame.length >= 2, `the frame is 2 pixels at least: ${JSON.stringify(column)}`);
        const inside = at(x, 4 + 3 + 3), outside = at(x, 0);
        assert.ok(contrast(frameColour, inside) >= 3, `against the button ${inside}: ${contrast(frameColour, inside)}`);
        assert.ok(contrast(frameColour, outside) >= 3,
                  `against the window ${outside}: ${contrast(frameColour, outside)}`);
    });
});

// Tablets, a touch laptop and a phone: a finger does what the mouse does, where the control is shown, and
// once. A second action (a touch read at the unscaled point, or the mouse events a browser makes of a tap)
// would show as a slide or sweep of the wrong length, or a key closed and opened again.
// The phone's dense screen stands for every device pixel ratio but 1: pictures of larger dense ones are
// slow to take.
for (const [width, height, deviceScaleFactor, isMobile] of [[1280, 720, 1, false], [1024, 700, 1, false],
                                                             [412, 915, 2.625, true]]) {
    describe(`touch at ${width} × ${height}, device pixel ratio ${deviceScaleFactor}`, () => {
        let work;
        before(async () => {
            work = await openWork(width, height, deviceScaleFactor, {hasTouch: true, isMobile});
        });
        after(async () => { await work.page.close(); });

        test('a tap on a page button shows its page', async () => {
            assert.ok(work.scale < 1, `the window is shown smaller (${work.scale})`);
            const before = await still(work);
            await tap(work, 'Btn_vopr');
            const questions = await still(work);
            assert.notEqual(Buffer.compare(before.data, questions.data), 0, 'the tap changed the page');
            // The desktop's picture has the layout's pixels only: it is a reference where the page's are too.
            if (deviceScaleFactor === 1) {
                const desktop = await desktopAsShown(work, 'page-questions');
                const differing = differencesBeyond(questions, desktop, scaledShade);
                if (differing > 0)
                    saveFailure(questions, `touch-${width}-questions`);
                assert.ok(differing <= glyphShadeAllowance * questions.width * questions.height,
                          `${differing} pixels differ from the desktop's questions page`);
            }
            await tap(work, 'Btn_tit');
            const title = await still(work);
            assert.notEqual(Buffer.compare(title.data, questions.data), 0, 'a tap on "титульный лист" left the page');
            await tap(work, 'Btn_vopr');
            assert.equal(Buffer.compare((await still(work)).data, questions.data), 0,
                         'a second tap on "вопросы" showed the same page');
        });

        for (const [index, [circuit, name]] of circuits.entries()) {
            // One key is pressed and held, one tapped, so that both are seen at every size.
            const holdKey = index % 2 === 1;
            test(`${circuit} tapped, the key ${holdKey ? 'pressed and held' : 'tapped'}: the needles read as ` +
                 'on the desktop', async () => {
                await tap(work, 'Btn_exp1');
                await still(work);
                const atStart = await framesWaited(work);
                await tap(work, circuit);
                await still(work);
                const slid = await framesWaited(work);
                assert.equal(slid - atStart, positions(`slid-${name}`) - positions('page-task'),
                             'the tap chose the circuit once');
                await (holdKey ? pressAndHold(work, 'Img_vkl1') : tap(work, 'Img_vkl1'));
                const image = await still(work);
                assert.equal(await framesWaited(work) - slid,
                             positions(`bench-${name}`) - positions(`slid-${name}`), 'the key closed once');
                saveFailure(image, `touch-${width}-bench-${name}`);
                assertNeedlesAt(image, expectedAngles(`bench-${name}`), image.width / 1600, 2);
                await tap(work, 'Img_vkl1');
                await still(work);
            });
        }

        test('a tap during a slide is handled nested in it, at the point it was shown', async () => {
            await tap(work, 'Btn_exp1');
            await still(work);
            const atStart = await framesWaited(work);
            await tap(work, 'SpeedButton3');
            await new Promise((r) => setTimeout(r, 120));
            await tap(work, 'SpeedButton2');
            const during = await framesWaited(work) - atStart;
            await tap(work, 'SpeedButton1');
            await still(work);
            assert.ok(during > 0 && during < positions('slid-series') - positions('page-task'),
                      `the slide was going at the tap (${during} frames in)`);
            await tap(work, 'Img_vkl1');
            const image = await still(work);
            saveFailure(image, `touch-${width}-nested`);
            assertNeedlesAt(image, expectedAngles('bench-r1'), image.width / 1600, 2);
            await tap(work, 'Img_vkl1');
            await still(work);
            assert.deepEqual(work.errors, []);
        });

        test('a tap on "выход" ends the work', async () => {
            await tap(work, 'Btn_close');
            await work.page.waitForFunction(() => window.labworkPage.ended === true, {timeout: 20000});
        });
    });
}

describe('where the work cannot run', () => {
    test('without WebGL the page says in Russian what to do', async () => {
        const plain = await launch({webgl: false});
        try {
            const page = await plain.newPage();
            await page.goto(url);
            await page.waitForFunction(() => document.getElementById('message').innerText.includes('WebGL'));
            assert.match(await page.$eval('#message', (m) => m.innerText), /Включите в настройках браузера/);
        } finally {
            await plain.close();
        }
    });

    test('opened as a file the page says to open it through a web server', async () => {
        const page = await browser.newPage();
        await page.goto('file://' + path.resolve(process.env.LABWORK_WEB_SITE, 'index.html'));
        await page.waitForFunction(() => document.getElementById('message').style.display === 'block');
        assert.match(await page.$eval('#message', (m) => m.innerText), /через веб-сервер/);
        await page.close();
    });
});
