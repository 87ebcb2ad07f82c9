// Debian's Chromium, headless, as the tests and the benchmark start it: a new empty profile, nothing sent
// to the network, WebGL through SwiftShader (no GPU here), and --no-sandbox only for root, who cannot
// start it otherwise.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
    if (process.env.CHROMIUM)
        return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(':')) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(dir, name);
            if (fs.existsSync(candidate))
                return candidate;
        }
    }
    throw new Error('no chromium on PATH (Debian: apt-get install chromium), nor CHROMIUM set');
}

export async function launch({webgl = true} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'labwork-chromium-'));
    const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--disable-quic',
                  `--user-data-dir=${profile}`, '--hide-scrollbars', '--force-color-profile=srgb'];
    args.push(...(webgl ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-webgl', '--disable-3d-apis']));
    if (process.getuid?.() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({executablePath: chromiumPath(), args, headless: true,
                                            defaultViewport: null, protocolTimeout: 120000});
    // Chromium writes the profile until its process has ended; what it leaves in the temporary folder
    // is removed then, and never fails a test.
    browser.process()?.once('exit', () => {
        try {
            fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
        } catch (e) {
            console.warn(`could not remove the profile ${profile}: ${e.message}`);
        }
    });
    return browser;
}

// Debian's Firefox ESR, headed on the X display the run gives it (Xvfb), through WebDriver BiDi: the
// second engine a school's computers run, with its own pointer and keyboard handling.
export async function launchFirefox() {
    const executablePath = process.env.FIREFOX || '/usr/bin/firefox-esr';
    if (!fs.existsSync(executablePath))
        throw new Error(`no ${executablePath} (Debian: apt-get install firefox-esr), nor FIREFOX set`);
    if (!process.env.DISPLAY)
        throw new Error('Firefox runs headed here: give it an X display (tests/web/run.sh starts Xvfb)');
    return puppeteer.launch({browser: 'firefox', executablePath, headless: false, defaultViewport: null,
                             protocolTimeout: 120000, args: ['--width=1400', '--height=900'],
                             extraPrefsFirefox: {'browser.shell.checkDefaultBrowser': false,
                                                 'datareporting.policy.dataSubmissionEnabled': false,
                                                 'toolkit.telemetry.reportingpolicy.firstRun': false}});
}
