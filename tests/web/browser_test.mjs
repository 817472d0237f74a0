// The browser build in headless Chromium, driven through its DevTools protocol (over a pipe): the
// page loads on a phone-sized screen and draws frames; a tap presses the sound switch; a drag
// begins the level and steers the rider both ways; a screenshot shows a picture; a level won by the autoplay is stored, and a reload
// brings back the stored level and gems. Prints the page's download size and its time to the first
// frame, and ends with "N passed, N failed".
//   node tests/web/browser_test.mjs [--site build/web/site] [--screenshot FILE]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
};
const site = option('--site', 'build/web/site');
const screenshotFile = option('--screenshot', path.join(path.dirname(site), 'browser-test.png'));
const PHONE = { width: 390, height: 844 }; // CSS pixels of a common phone held upright
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// --- the browser and its protocol: JSON messages ended by a NUL byte on fds 3 (in) and 4 (out).
class Browser {
  constructor() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'morvane-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${this.profile}`,
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--remote-debugging-pipe',
      '--autoplay-policy=user-gesture-required', `--window-size=${PHONE.width},${PHONE.height}`,
    ];
    // Chromium refuses to run as root inside its sandbox; players are never root.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    args.push('about:blank');
    this.process = spawn(process.env.CHROMIUM || 'chromium', args, {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    this.stderr = '';
    this.process.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buffer = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
          else resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
    this.exited = new Promise((resolve) => this.process.on('exit', resolve));
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiting.delete(id);
        reject(new Error(`${method}: no answer in 30 s`));
      }, 30000);
      this.waiting.set(id, {
        resolve: (r) => { clearTimeout(timer); resolve(r); },
        reject: (e) => { clearTimeout(timer); reject(e); },
      });
    });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(3000)]);
    } catch { /* already gone */ }
    if (this.process.exitCode === null && this.process.signalCode === null) this.process.kill('SIGKILL');
    await Promise.race([this.exited, sleep(5000)]);
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    } catch (error) {
      console.log(`the browser's profile ${this.profile} stays: ${error.message}`);
    }
  }
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled')
        this.console.push(m.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      if (m.method === 'Runtime.exceptionThrown') {
        const d = m.params.exceptionDetails;
        this.console.push(`exception: ${d.text} ${d.exception ? d.exception.description : ''}`);
      }
    });
  }

  static async open(browser) {
    const { targetInfos } = await browser.send('Target.getTargets');
    const target = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    const page = new Page(browser, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { ...PHONE, deviceScaleFactor: 1, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // The game's own account of itself (frames, phase, stored level and gems, the rider's offset).
  async status() {
    const text = await this.evaluate(
      "typeof Module !== 'undefined' && Module.calledRun ? Module.UTF8ToString(Module._morvane_web_status()) : ''");
    return text ? JSON.parse(text) : { running: false };
  }

  async waitFor(what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    let last;
    while (Date.now() < until) {
      last = await this.status();
      if (last.running && test(last)) return last;
      await sleep(50);
    }
    throw new Error(`waited ${seconds} s for ${what}; last status ${JSON.stringify(last)}`);
  }

  async load(url) {
    await this.send('Page.navigate', { url });
  }

  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(([x, y]) => ({ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(at, hold = 60) {
    await this.touch('touchStart', [at]);
    await sleep(hold);
    await this.touch('touchEnd', []);
    await sleep(hold);
  }

  // A one-finger drag from `from` by `dx, dy` in `steps` moves, each held for a frame or so.
  async drag(from, dx, dy, steps = 10, hold = 30) {
    await this.touch('touchStart', [from]);
    await sleep(hold);
    for (let i = 1; i <= steps; i++) {
      await this.touch('touchMove', [[from[0] + (dx * i) / steps, from[1] + (dy * i) / steps]]);
      await sleep(hold);
    }
    await this.touch('touchEnd', []);
    await sleep(hold);
  }
}

// --- a PNG's pixels, enough for Chromium's screenshots (8-bit RGB or RGBA, not interlaced).
function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG format');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

// Distinct colours (to 4 bits a channel) and the share of the commonest one.
function pictureVariety({ width, height, channels, pixels }) {
  const counts = new Map();
  for (let i = 0; i < width * height; i++) {
    const o = i * channels;
    const key = ((pixels[o] >> 4) << 8) | ((pixels[o + 1] >> 4) << 4) | (pixels[o + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return { colours: counts.size, commonest: Math.max(...counts.values()) / (width * height) };
}

// --- the checks.
let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
}

function downloadSize() {
  const files = ['morvane.html', 'morvane.js', 'morvane.wasm', 'morvane.data'];
  let raw = 0, gzip = 0;
  const parts = files.map((f) => {
    const size = fs.statSync(path.join(site, f)).size;
    const packed = fs.statSync(path.join(site, f + '.gz')).size;
    raw += size;
    gzip += packed;
    return `${f} ${(packed / 1024).toFixed(0)} KiB`;
  });
  return { raw, gzip, parts };
}

async function main() {
  const size = downloadSize();
  const MiB = 1024 * 1024;
  console.log(`download: ${(size.gzip / MiB).toFixed(2)} MiB gzip-compressed (${(size.raw / MiB).toFixed(2)} MiB as built): ${size.parts.join(', ')}`);
  check('the download is under 8 MB compressed', size.gzip < 8e6, `${size.gzip} bytes`);

  const server = await serve({ root: site, host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = new Browser();
  let page;
  try {
    page = await Page.open(browser);

    // A first visit: the page loads and draws.
    const loadStart = Date.now();
    await page.load(url);
    const first = await page.waitFor('the first frames', (s) => s.frames >= 3, 60);
    const firstFrameMs = await page.evaluate('Module.morvaneFirstFrameAt');
    console.log(`start: first frame ${(firstFrameMs / 1000).toFixed(2)} s after navigation (${((Date.now() - loadStart) / 1000).toFixed(2)} s to three frames, seen from the test)`);
    check('the first frame comes within 3 s', firstFrameMs < 3000, `${firstFrameMs.toFixed(0)} ms`);
    const later = await page.waitFor('frames to advance', (s) => s.frames >= first.frames + 10, 20);
    check('frames advance', later.frames > first.frames, `${first.frames} -> ${later.frames}`);

    // A tap presses a button: the sound switch under the level number, off and on again. The HUD is
    // laid out on a 1080-wide reference that an upright phone's width scales; the switch is 112
    // square, 24 in from the left and 140 down from the top.
    const ready = await page.waitFor('the tap-to-begin screen', (s) => s.phase === 'TapToBeginPhase', 30);
    const hudScale = PHONE.width / 1080;
    const soundSwitch = [(24 + 56) * hudScale, (140 + 56) * hudScale];
    await page.tap(soundSwitch);
    const muted = await page.waitFor('the sound to be muted', (s) => s.muted === 1, 5).catch((e) => e);
    await page.tap(soundSwitch);
    const unmuted = await page.waitFor('the sound to come back', (s) => s.muted === 0, 5).catch((e) => e);
    check('a tap presses the sound switch, and again', !(muted instanceof Error) && !(unmuted instanceof Error),
      [muted, unmuted].filter((r) => r instanceof Error).map((e) => e.message).join('; '));

    // A drag of the finger begins the level.
    const startLevel = ready.level;
    const centre = [PHONE.width / 2, PHONE.height * 0.7];
    await page.drag(centre, 0, -40);
    const riding = await page.waitFor('the ride to begin', (s) => s.phase === 'MainPhase', 10).catch((e) => e);
    check('a drag begins the level', !(riding instanceof Error), riding instanceof Error ? riding.message : '');

    // The finger held and moved sideways steers: one way, then the other.
    const before = (await page.status()).side;
    await page.drag(centre, 120, 0, 12, 40);
    const one = (await page.status()).side;
    await page.drag(centre, -240, 0, 24, 40);
    const other = (await page.status()).side;
    const steeredOne = Math.abs(one - before) > 0.2;
    const steeredBack = Math.sign(other - one) === -Math.sign(one - before) && Math.abs(other - one) > 0.2;
    check('a sideways drag steers, and back', steeredOne && steeredBack,
      `offset ${before.toFixed(2)} -> ${one.toFixed(2)} -> ${other.toFixed(2)}`);

    const box = await page.evaluate('JSON.stringify(document.getElementById("canvas").getBoundingClientRect())');
    const phoneBox = JSON.parse(box);
    check('the game fills the phone held upright', phoneBox.width === PHONE.width && phoneBox.height === PHONE.height,
      `${phoneBox.width}x${phoneBox.height} of ${PHONE.width}x${PHONE.height}`);

    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    fs.writeFileSync(screenshotFile, png);
    const variety = pictureVariety(decodePng(png));
    check('the screenshot shows a picture', variety.colours > 40 && variety.commonest < 0.8,
      `${variety.colours} colours, the commonest on ${(variety.commonest * 100).toFixed(0)}% (${screenshotFile})`);

    // The autoplay wins the level; what it stored must come back after a reload.
    await page.load(`${url}?--autoplay`);
    const won = await page.waitFor('a won level to be stored', (s) => s.level !== startLevel && s.gems > 0, 180);
    const written = await page.evaluate('Module.morvaneSave.writes');
    const stored = await page.waitFor('the save to reach IndexedDB', (s) => s.commits > 0, 5);
    await waitForSaveIdle(page);
    const expected = await page.status();
    console.log(`stored before the reload: level ${expected.level}, gems ${expected.gems} (${won.frames} frames, ${written}+ writes, ${stored.commits} commits)`);
    await page.send('Page.reload', { ignoreCache: false });
    await sleep(200);
    const back = await page.waitFor('the game after the reload', (s) => s.frames >= 2, 60);
    check('the stored level and gems come back after a reload', back.level === expected.level && back.gems === expected.gems,
      `level ${back.level} (stored ${expected.level}), gems ${back.gems} (stored ${expected.gems})`);

    // A desktop browser's window: the game keeps its 9:16, as tall as the window.
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
    const shown = (await page.status()).frames;
    await page.waitFor('frames at the desktop size', (s) => s.frames >= shown + 5, 20);
    const desk = JSON.parse(await page.evaluate('JSON.stringify(document.getElementById("canvas").getBoundingClientRect())'));
    const drawn = await page.evaluate('[Module.canvas.width, Module.canvas.height].join("x")');
    check('a desktop window shows the game at 9:16', desk.height === 720 && Math.abs(desk.width / desk.height - 9 / 16) < 0.01,
      `${desk.width.toFixed(0)}x${desk.height.toFixed(0)} at ${desk.left.toFixed(0)},${desk.top.toFixed(0)}, drawn at ${drawn}`);
    const shot = await page.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(screenshotFile.replace(/\.png$/, '-desktop.png'), Buffer.from(shot.data, 'base64'));
  } catch (error) {
    check('the browser test ran to its end', false, error.message);
    if (page) console.log(page.console.slice(-20).join('\n'));
    console.log(browser.stderr.split('\n').slice(-10).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

// Every write asked for has finished (the frames that stored something are in IndexedDB).
async function waitForSaveIdle(page) {
  const until = Date.now() + 10000;
  while (Date.now() < until) {
    if (await page.evaluate('Module.morvaneSave.idle()')) return;
    await sleep(20);
  }
  throw new Error('the save never finished writing to IndexedDB');
}

await main();
