// The page around the game: checks what the browser offers, downloads the
// program and its data with a loading bar, mounts the saved progress, keeps
// a second tab from saving over the first, and turns the browser's back,
// taps and fullscreen into what the game expects.
'use strict';

(function () {
  const kProgram = 'brinewall.js';
  const kWasm = 'brinewall.wasm';
  const kData = 'brinewall.data';
  // The progress folder, kept in IndexedDB by the browser.
  const kProgressFolder = '/progress';
  // Held by the tab that plays; a second tab finds it taken.
  const kLockName = 'brinewall-progress';
  const kNoticeSeconds = 6;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const page = { state: 'loading', message: '', errors: [] };
  // Read by tests and tools: where the page is (loading, running, message, ended).
  window.brinewallPage = page;

  function setState(state) {
    page.state = state;
    document.body.dataset.state = state;
    document.body.classList.toggle('running', state === 'running' || state === 'ended');
  }

  function showMessage(text, canRetry) {
    page.message = text;
    $('loading').hidden = true;
    $('message-text').textContent = text;
    $('message-reload').hidden = !canRetry;
    $('message').hidden = false;
    setState('message');
  }

  let noticeTimer = 0;
  function showNotice(text) {
    page.errors.push(text);
    const notice = $('notice');
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.hidden = true; }, kNoticeSeconds * 1000);
  }

  function setProgress(fraction, text) {
    $('loading-fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    $('loading-text').textContent = text;
  }

  // What the browser lacks for the game, or null.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'WebAssembly';
    }
    let gl = null;
    try {
      gl = document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      return 'WebGL 2';
    }
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) {
      lose.loseContext();
    }
    return null;
  }

  class MissingFile extends Error {
    constructor(name, why) {
      super(`The game's file ${name} could not be loaded (${why}).`);
      this.fileName = name;
    }
  }

  // The whole file, telling onBytes how far it got.
  async function download(name, onBytes) {
    let response;
    try {
      response = await fetch(name);
    } catch (e) {
      throw new MissingFile(name, 'no connection to the server');
    }
    if (!response.ok) {
      throw new MissingFile(name, `the server answered ${response.status} ${response.statusText}`.trim());
    }
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength, total);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        break;
      }
      parts.push(value);
      received += value.length;
      onBytes(received, total);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes.buffer;
  }

  async function downloadAll() {
    const names = [kWasm, kData];
    const got = {};
    const sizes = {};
    const report = () => {
      let received = 0;
      let total = 0;
      for (const name of names) {
        received += (got[name] || 0);
        total += Math.max(sizes[name] || 0, got[name] || 0);
      }
      const megabytes = (received / 1e6).toFixed(1);
      setProgress(total ? received / total : 0, `Loading… ${megabytes} MB`);
    };
    const buffers = await Promise.all(names.map((name) => download(name, (received, total) => {
      got[name] = received;
      sizes[name] = total;
      report();
    })));
    return { wasm: buffers[0], data: buffers[1] };
  }

  // The command line the page gives the program: the progress folder, and for
  // tests and developers ?args=... and a recording to replay (?replay=URL).
  // A link is anybody's to make: it may pick the scene, the seed and the like,
  // never where the game reads or writes, and a replay plays on a progress
  // of its own, so no link can change or wipe the player's.
  const kLinkOptions = { '--headless': 0, '--frames': 1, '--seed': 1, '--scene': 1, '--until': 1, '--window': 1,
    '--dialog-answer': 1 };
  const kReplayFolder = '/replay-progress';
  // A battle set up for measuring (--scene busy:P:L) has turrets nobody
  // bought: it too plays on a progress of its own.
  const kSetUpScene = /(^|\s)--scene\s+busy:/;

  // Whether the game plays on a progress of its own, kept in memory only.
  function playsApart(params) {
    return params.get('replay') !== null || kSetUpScene.test(params.get('args') || '');
  }

  function programArguments(params) {
    const replaying = params.get('replay') !== null;
    const args = ['--data-dir', playsApart(params) ? kReplayFolder : kProgressFolder];
    const words = (params.get('args') || '').split(' ').filter((word) => word.length > 0);
    for (let i = 0; i < words.length; i++) {
      const values = kLinkOptions[words[i]];
      if (values === undefined) {
        showNotice(`The option ${words[i]} cannot be given in the address; it was left out.`);
        continue;
      }
      args.push(...words.slice(i, i + 1 + values));
      i += values;
    }
    if (replaying) {
      args.push('--script', '/replay.txt');
    }
    return args;
  }

  // IndexedDB is copied into the progress folder before the game reads it,
  // and the folder back after every save (one copy at a time). Writing to
  // IndexedDB takes several steps that a closing tab does not wait for, so
  // each save is also kept at once in localStorage until IndexedDB has it;
  // the next visit takes it from there if the tab went first.
  const kStore = kProgressFolder + '/progress.store';
  const kStoreCopy = kProgressFolder + '/progress.store.1';
  const kUnsyncedKey = 'brinewall-unsynced-progress';
  const progress = { syncing: false, again: false, failed: false, kept: 0, synced: 0 };

  function keepUnsyncedCopy() {
    try {
      localStorage.setItem(kUnsyncedKey, FS.readFile(kStore, { encoding: 'utf8' }));
      progress.kept += 1;
    } catch (e) {
      // No localStorage (or no store yet): IndexedDB alone has to do.
    }
  }

  function writeProgressThrough() {
    page.saves = (page.saves || 0) + 1;
    keepUnsyncedCopy();
    syncProgress();
  }

  function syncProgress() {
    if (progress.syncing) {
      progress.again = true;
      return;
    }
    progress.syncing = true;
    const covers = progress.kept;
    FS.syncfs(false, (error) => {
      progress.syncing = false;
      page.syncs = (page.syncs || 0) + 1;
      if (error && !progress.failed) {
        progress.failed = true;
        showNotice('Progress could not be kept in this browser: its storage refused it.');
      }
      if (!error && covers === progress.kept) {
        try {
          localStorage.removeItem(kUnsyncedKey);
        } catch (e) {
          // nothing kept there
        }
      }
      if (progress.again) {
        progress.again = false;
        syncProgress();
      }
    });
  }

  // A save that IndexedDB never got: it becomes the store and its second
  // copy, as the game's own save would have written them.
  function takeUnsyncedCopy() {
    let text = null;
    try {
      text = localStorage.getItem(kUnsyncedKey);
    } catch (e) {
      text = null;
    }
    if (text === null) {
      return;
    }
    FS.writeFile(kStore, text);
    FS.writeFile(kStoreCopy, text);
    syncProgress();
  }

  function mountProgress() {
    FS.mkdir(kProgressFolder);
    FS.mount(IDBFS, {}, kProgressFolder);
    addRunDependency('progress');
    FS.syncfs(true, (error) => {
      if (error) {
        progress.failed = true;
        showNotice('This browser refuses to keep data: progress lasts only while the page is open.');
      }
      takeUnsyncedCopy();
      removeRunDependency('progress');
    });
  }

  // A hidden page gets no frames, and a closed one none ever again: what is
  // unsaved is saved as the page goes.
  function saveWhenHidden() {
    const saveNow = () => {
      if (window.Module && window.Module._brinewall_save_now) {
        window.Module._brinewall_save_now();
      }
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') {
        saveNow();
      }
    });
    window.addEventListener('pagehide', saveNow);
  }

  function startProgram(buffers, replayText, params) {
    const Module = {
      canvas,
      arguments: programArguments(params),
      wasmBinary: buffers.wasm,
      getPreloadedPackage: (name) => (name.endsWith(kData) ? buffers.data : null),
      preRun: [() => {
        mountProgress();
        if (playsApart(params)) {
          FS.mkdir(kReplayFolder);
        }
        if (replayText !== null) {
          FS.writeFile('/replay.txt', replayText);
        }
      }],
      print: (line) => console.log(line),
      printErr: (line) => {
        console.warn(line);
        page.errors.push(line);
      },
      onGameRunning: () => {
        page.runningAtMs = performance.now();
        // The first frame is drawn in the next display frame.
        requestAnimationFrame(() => {
          page.firstFrameAtMs = performance.now();
        });
        saveWhenHidden();
        $('loading').hidden = true;
        setState('running');
        canvas.focus();
      },
      onGameEnded: (status) => {
        page.exitStatus = status;
        page.endedAtMs = performance.now();
        setState('ended');
      },
      postRun: [() => {
        // main returns only when the game could not start.
        if (page.state === 'loading') {
          const said = page.errors.filter((line) => line.startsWith('brinewall:')).pop();
          showMessage('The game could not start.\n' + (said || ''), true);
        }
      }],
      onAbort: (what) => {
        showMessage('The game stopped because of an error inside it.\n' + (what || ''), true);
      },
      // A replay's progress, or a set-up battle's, is its own, in memory only.
      brinewallSaved: playsApart(params) ? () => {} : writeProgressThrough,
    };
    window.Module = Module;
    const script = document.createElement('script');
    script.src = kProgram;
    script.onerror = () => showMessage(new MissingFile(kProgram, 'it is missing or the server refused it').message, true);
    document.body.appendChild(script);
  }

  // window.brinewallState(): the same JSON text as --dump-state writes.
  window.brinewallState = function () {
    if (!window.Module || !window.Module._brinewall_state) {
      return null;
    }
    return window.Module.UTF8ToString(window.Module._brinewall_state());
  };

  // The browser's back (button or gesture) is the game's back key: entries
  // are kept on the history for it to take. Browsers skip, on the player's
  // back, entries a page adds without a touch or key (so a page cannot trap
  // its visitors), and each touch or key vouches for one entry only: so one
  // entry is added at each touch or key, up to a few, and a back that took
  // one is given back at the next. Each entry remembers how many lie below
  // it, which tells a back from a forward.
  const kBackEntries = 3;
  function keepBackForTheGame() {
    let depth = 0;
    const addEntry = () => {
      if (depth < kBackEntries) {
        depth += 1;
        history.pushState({ brinewallBack: depth }, '');
      }
    };
    // Only the player's own touches, clicks and keys: not the page's made-up
    // back key, nor the browser's back shortcut (Alt+Left) or mouse side
    // button, which would otherwise add the very entry they take.
    const byThePlayer = (event) => event.isTrusted && !event.altKey && !event.metaKey && !(event.button > 2);
    for (const type of ['pointerdown', 'keydown']) {
      window.addEventListener(type, (event) => {
        if (byThePlayer(event)) {
          addEntry();
        }
      }, { capture: true, passive: true });
    }
    // The browser's own back and forward keys go to the browser: the game
    // would take them as keys and keep the browser from going back.
    window.addEventListener('keydown', (event) => {
      if (isHistoryKey(event)) {
        event.stopPropagation();
      }
    }, { capture: true });
    window.addEventListener('popstate', (event) => {
      const reached = (event.state && event.state.brinewallBack) || 0;
      const wentBack = reached < depth;
      depth = reached;
      if (wentBack) {
        pressBackKey();
      }
    });
  }

  function isHistoryKey(event) {
    const arrow = event.key === 'ArrowLeft' || event.key === 'ArrowRight';
    const bracket = event.key === '[' || event.key === ']';
    return (event.altKey && arrow) || (event.metaKey && (arrow || bracket)) ||
      event.key === 'BrowserBack' || event.key === 'BrowserForward';
  }

  function pressBackKey() {
    for (const type of ['keydown', 'keyup']) {
      const event = new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true, cancelable: true });
      // keyCode cannot be given to the constructor; SDL reads it.
      Object.defineProperty(event, 'keyCode', { get: () => 27 });
      Object.defineProperty(event, 'which', { get: () => 27 });
      window.dispatchEvent(event);
    }
  }

  // Browsers keep sound off until the player touches the page.
  function startSoundOnFirstTouch() {
    const resume = () => {
      const sdl = window.Module && window.Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') {
        sdl.audioContext.resume();
      }
    };
    for (const type of ['pointerdown', 'touchend', 'keydown']) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    }
  }

  function offerFullscreen() {
    const root = document.documentElement;
    if (!root.requestFullscreen) {
      return;
    }
    document.body.classList.add('can-fullscreen');
    $('fullscreen').addEventListener('click', () => {
      if (!document.fullscreenElement) {
        root.requestFullscreen().catch(() => showNotice('This browser refused full screen.'));
      }
      canvas.focus();
    });
    document.addEventListener('fullscreenchange', () => {
      $('fullscreen').style.visibility = document.fullscreenElement ? 'hidden' : '';
    });
  }

  function keepTouchesOnTheCanvas() {
    const stop = (event) => event.preventDefault();
    canvas.addEventListener('contextmenu', stop);
    // A second finger must not start a pinch zoom of the page.
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop);
    document.addEventListener('dblclick', stop);
  }

  function registerServiceWorker() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline play:', error));
    }
  }

  async function load() {
    setState('loading');
    $('message-reload').addEventListener('click', () => location.reload());
    const missing = missingFeature();
    if (missing) {
      showMessage(`Brinewall needs ${missing}, which this browser does not offer or has turned off.\n` +
        'Try an up-to-date Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
      return;
    }
    registerServiceWorker();
    const params = new URLSearchParams(location.search);
    try {
      const buffers = await downloadAll();
      const replay = params.get('replay');
      const replayText = replay ? new TextDecoder().decode(await download(replay, () => {})) : null;
      setProgress(1, 'Starting…');
      keepTouchesOnTheCanvas();
      keepBackForTheGame();
      startSoundOnFirstTouch();
      offerFullscreen();
      startProgram(buffers, replayText, params);
    } catch (error) {
      showMessage(error instanceof MissingFile ? error.message : 'The game could not be loaded: ' + error, true);
    }
  }

  // One tab plays; another one says so and leaves the progress alone. A tab
  // just closed or reloaded lets go of the lock a moment after it went, so
  // a busy lock is asked for a few times before the page gives up.
  const kLockTries = 6;
  const kLockRetryMs = 250;

  function playIfNoOtherTab(triesLeft = kLockTries) {
    if (!navigator.locks) {
      load();
      return;
    }
    navigator.locks.request(kLockName, { ifAvailable: true }, (lock) => {
      if (!lock) {
        if (triesLeft > 1) {
          setTimeout(() => playIfNoOtherTab(triesLeft - 1), kLockRetryMs);
          return null;
        }
        showMessage('Brinewall is already open in another tab or window.\n' +
          'Play there, or close it and reload this page.', true);
        return null;
      }
      load();
      // Held for as long as this page is open.
      return new Promise(() => {});
    });
  }

  playIfNoOtherTab();
})();
