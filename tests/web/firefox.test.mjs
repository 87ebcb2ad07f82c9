// The work in Debian's Firefox ESR, headed under Xvfb: taps and the keyboard do what they do in
// Chromium, where the controls are shown, and the needles stop where the desktop's do.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {launchFirefox} from './browser.mjs';
import {assertNeedlesAt, expectedAngles, framesWaited, openWork, positions, still, tap} from './workpage.mjs';

let browser;
before(async () => { browser = await launchFirefox(); });
after(async () => { await browser?.close(); });

describe('Firefox ESR at 1280 × 720', () => {
    test('by the keyboard alone: R1 and the key, the live region says the readings', async () => {
        const work = await openWork(browser, 1280, 720);
        try {
            await work.page.focus('#qtcanvas');
            for (const key of ['Tab', 'Tab', 'Enter', 'Tab', 'Tab', 'Tab', 'Enter', 'Tab', 'Tab', 'Tab', 'Tab',
                               'Enter']) {
                await work.page.keyboard.press(key);
                await new Promise((r) => setTimeout(r, key === 'Tab' ? 50 : 300));
                if (key !== 'Tab')
                    await still(work);
            }
            const image = await still(work);
            assertNeedlesAt(image, expectedAngles('bench-r1'), image.width / 1600, 2);
            const said = await work.page.$eval('#spoken', (s) => s.lastElementChild?.textContent ?? '');
            assert.match(said, /амперметр: 1,5 ампера/);
        } finally {
            await work.page.close();
        }
    });

    test('by touch: the circuits and the key, once each, where they are shown', async () => {
        // What the browser itself says the presses were.
        const beforePage = () => {
            window.pressedBy = new Set();
            window.addEventListener('pointerdown', (e) => e.isTrusted && window.pressedBy.add(e.pointerType), true);
        };
        const work = await openWork(browser, 1280, 720, 1, {hasTouch: true, beforePage});
        try {
            assert.ok(work.scale < 1, `the window is shown smaller (${work.scale})`);
            await tap(work, 'Btn_exp1');
            await still(work);
            for (const [circuit, name] of [['SpeedButton2', 'r2'], ['SpeedButton4', 'parallel']]) {
                const atStart = await framesWaited(work);
                await tap(work, circuit);
                await still(work);
                const slid = await framesWaited(work);
                assert.equal(slid - atStart, positions(`slid-${name}`) - positions('page-task'), circuit);
                await tap(work, 'Img_vkl1');
                const image = await still(work);
                assert.equal(await framesWaited(work) - slid,
                             positions(`bench-${name}`) - positions(`slid-${name}`), 'the key closed once');
                assertNeedlesAt(image, expectedAngles(`bench-${name}`), image.width / 1600, 2);
                await tap(work, 'Img_vkl1');
                await still(work);
            }
            assert.deepEqual(await work.page.evaluate(() => [...window.pressedBy]), ['touch'],
                             'the presses were touches');
            assert.deepEqual(work.errors, []);
        } finally {
            await work.page.close();
        }
    });
});
