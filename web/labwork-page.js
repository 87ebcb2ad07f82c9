// The page around the program: it checks what the browser needs, fits the window's 1600 × 800 layout into
// the viewport, starts the program, and says when the work has ended.
'use strict';

const layoutWidth = 1600;
const layoutHeight = 800;

const stage = document.getElementById('stage');
const frame = document.getElementById('frame');
const canvas = document.getElementById('qtcanvas');
const message = document.getElementById('message');
const note = document.getElementById('note');

function say(title, text, action) {
    frame.style.display = 'none';
    message.style.display = 'block';
    document.getElementById('loading').hidden = true;
    // The message is a live region: what stays as it was is not touched, so that it is not said again.
    const heading = document.getElementById('message-title');
    if (heading.textContent !== title)
        heading.textContent = title;
    const body = document.getElementById('message-text');
    if (body.textContent !== text || body.childElementCount > 0)
        body.textContent = text;
    if (action) {
        const button = document.createElement('button');
        button.textContent = action.label;
        button.addEventListener('click', action.run);
        body.appendChild(document.createElement('br'));
        body.appendChild(button);
        button.focus();
    }
}

function hasWebGL() {
    try {
        const probe = document.createElement('canvas');
        return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
        return false;
    }
}

// The window is shown whole: at its own size where the viewport has room, uniformly smaller where it has
// not. Returned in CSS pixels per pixel of the layout.
function fitScale() {
    const room = stage.getBoundingClientRect();
    return Math.min(1, room.width / layoutWidth, room.height / layoutHeight);
}

// The program's files are named by the site with a hash of their content; the page names them.
function programName() {
    return document.querySelector('meta[name="labwork-program"]')?.content || 'labwork';
}

const number = new Intl.NumberFormat('ru-RU', {maximumFractionDigits: 1});

// A school's network may take half a minute for the program: the page says how much has come. The
// loader fetches the program itself; its answer is read here as it comes, in the bytes the program has
// (the server may send them compressed, which the browser unpacks first).
let programLoaded = 0;

function showLoading(loaded) {
    programLoaded = loaded;
    const total = Number(document.querySelector('meta[name="labwork-program-bytes"]')?.content) || 0;
    const megabytes = (n) => number.format(n / 1e6);
    const progress = document.getElementById('progress');
    const text = document.getElementById('loaded');
    say('Лабораторная работа загружается…', '');
    if (total > 0) {
        const percent = Math.min(100, Math.floor(100 * loaded / total));
        text.textContent = `Загружено ${megabytes(loaded)} из ${megabytes(total)} МБ (${percent} %)`;
        progress.value = percent;
    } else {
        text.textContent = `Загружено ${megabytes(loaded)} МБ`;
        progress.removeAttribute('value');
    }
    document.getElementById('loading').hidden = false;
}

function countedAsItComes(response) {
    if (!response.ok || !response.body)
        return response;
    const reader = response.body.getReader();
    let loaded = 0;
    let shownAt = 0;
    const body = new ReadableStream({
        async pull(controller) {
            const {done, value} = await reader.read();
            if (done) {
                showLoading(loaded);
                controller.close();
                return;
            }
            loaded += value.byteLength;
            // A few times a second is enough to see it move.
            if (performance.now() - shownAt > 200) {
                shownAt = performance.now();
                showLoading(loaded);
            }
            controller.enqueue(value);
        },
        cancel(reason) { return reader.cancel(reason); }
    });
    return new Response(body, {status: response.status, statusText: response.statusText,
                               headers: {'Content-Type': response.headers.get('Content-Type') || 'application/wasm'}});
}

function countProgramLoading() {
    const browserFetch = window.fetch.bind(window);
    const wasm = programName() + '.wasm';
    window.fetch = (resource, options) => {
        const answer = browserFetch(resource, options);
        return String(resource).endsWith(wasm) ? answer.then(countedAsItComes) : answer;
    };
}

// Once loaded, the work starts again without the network (where the browser allows a service worker:
// over HTTPS, or from this computer).
function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
        return;
    navigator.serviceWorker.register('labwork-sw.js').catch((e) => console.warn(`labwork: ${e.message}`));
}

function start() {
    if (location.protocol === 'file:') {
        say('Работу нельзя открыть как файл',
            'Браузер не запускает программу с диска. Откройте работу через веб-сервер: учитель может ' +
            'выложить эту папку на школьный сервер, а на своём компьютере — запустить в ней, например, ' +
            '«python3 -m http.server» и открыть адрес http://127.0.0.1:8000/.');
        return;
    }
    if (typeof WebAssembly !== 'object') {
        say('Браузер не поддерживает WebAssembly',
            'Откройте работу в современном браузере: Chrome, Chromium, Firefox, Edge или Safari последних версий.');
        return;
    }
    if (!hasWebGL()) {
        say('В браузере выключен WebGL',
            'Работа рисуется через WebGL. Включите в настройках браузера аппаратное ускорение ' +
            '(или WebGL) и обновите страницу, либо откройте работу в другом браузере.');
        return;
    }
    canvas.style.width = layoutWidth + 'px';
    canvas.style.height = layoutHeight + 'px';
    window.labworkPage = {scale: fitScale(), startedAt: performance.now(), focusControl, speak};
    fit();
    say('Лабораторная работа загружается…', '');
    const loader = QtLoader({
        canvasElements: [canvas],
        stdoutEnabled: true,
        stderrEnabled: true,
        showLoader: function (status) {
            if (status === 'Compiling')
                say('Лабораторная работа загружается…', 'Подготовка…');
            else
                showLoading(programLoaded);
        },
        showCanvas: function () {
            message.style.display = 'none';
            frame.style.display = 'block';
            canvas.style.display = 'block';
            return canvas;
        },
        showError: function (text) {
            say('Работу не удалось запустить', 'Обновите страницу. Если это не помогает, откройте работу в ' +
                'другом браузере. (' + text + ')');
        },
        showExit: function (crashed) {
            if (crashed)
                say('Работа прервана из-за ошибки', 'Обновите страницу, чтобы начать работу заново.',
                    {label: 'Начать заново', run: () => location.reload()});
        },
    });
    window.labworkPage.loader = loader;
    countProgramLoading();
    loader.loadEmscriptenModule(programName());
    keepForOffline();
}

// Qt takes the canvas's size for its screen's when it starts, so the canvas keeps the layout's size
// and is scaled (transformed) only once the window is up; the frame around it takes the scaled size.
// The scale follows the viewport: a turned tablet or a resized browser window is fitted again at once.
// Qt reads a press from its place on the canvas, and a held one by this scale, so nothing else changes.
function fit() {
    const page = window.labworkPage;
    if (!page)
        return;
    const scale = fitScale();
    page.scale = scale;
    frame.style.width = (layoutWidth * scale) + 'px';
    frame.style.height = (layoutHeight * scale) + 'px';
    if (page.shown)
        canvas.style.transform = scale === 1 ? '' : `scale(${scale})`;
    placeFocusRing();
}

// The first frame with the window on it: the one after the frame in which the program showed it.
window.addEventListener('labwork-shown', function () {
    window.labworkPage.shown = true;
    fit();
    requestAnimationFrame(() => requestAnimationFrame(() => {
        window.labworkPage.firstFrameAt = performance.now();
        canvas.focus();
    }));
});

// A screen reader follows the work through the canvas: it is an application whose active descendant is
// the control with the focus, an element of its own (never shown) with the control's role and name, and
// hears through a live region what the program says as it goes (the page shown, the key, the readings).
const spoken = document.getElementById('spoken');
const controlPrefix = 'labwork-control-';

const focusRing = document.getElementById('focus-ring');
let focusedPlace = null;

// Around the control, a pixel off its edge, in the page's pixels.
function placeFocusRing() {
    if (!focusedPlace || !window.labworkPage)
        return;
    const scale = window.labworkPage.scale;
    const [x, y, width, height] = focusedPlace;
    Object.assign(focusRing.style, {left: `${x * scale - 3}px`, top: `${y * scale - 3}px`,
                                    width: `${width * scale + 6}px`, height: `${height * scale + 6}px`});
    focusRing.classList.add('shown');
}

// The control's place is in the layout's pixels.
function focusControl(id, role, name, x, y, width, height) {
    let element = document.getElementById(controlPrefix + id);
    if (!element) {
        element = document.createElement('div');
        element.id = controlPrefix + id;
        canvas.appendChild(element);
    }
    element.setAttribute('role', role);
    element.textContent = name;
    canvas.setAttribute('aria-activedescendant', element.id);
    focusedPlace = [x, y, width, height].every(Number.isFinite) ? [x, y, width, height] : null;
    if (focusedPlace)
        placeFocusRing();
    else
        focusRing.classList.remove('shown');
}

// Each saying is an addition of its own, so that the same words said twice are heard twice; only the
// latest few are kept.
function speak(text) {
    const saying = document.createElement('p');
    saying.textContent = text;
    spoken.appendChild(saying);
    while (spoken.childElementCount > 3)
        spoken.firstElementChild.remove();
}

// A page cannot close its tab: it says that the work is ended and offers to start again.
window.addEventListener('labwork-ended', function () {
    window.labworkPage.ended = true;
    say('Работа завершена', 'Вы закрыли лабораторную работу. Чтобы пройти её ещё раз, начните заново.',
        {label: 'Начать заново', run: () => location.reload()});
});

// Qt would take a resize for a smaller or larger screen and lay the window out anew: the page alone
// fits it again.
const refit = (e) => {
    e.stopImmediatePropagation();
    fit();
};
window.addEventListener('resize', refit, true);
if (window.visualViewport)
    window.visualViewport.addEventListener('resize', refit, true);
if (screen.orientation)
    screen.orientation.addEventListener('change', fit);

start();
