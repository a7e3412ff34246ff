// The page side of the web build, run before the game's module starts: the command line from the
// URL, the browser storage behind the data folder, the page's test interface and the hooks that
// keep progress when the page goes away.
//
// URL parameters (each as the desktop flag of the same name):
//   login=guest      --login guest: log in as a guest at once
//   tutorial=done    --tutorial done: start past the first-launch tutorial
//   api=URL          --api-base URL: a remote ulvo-server instead of the one inside the page
//   debug=1          --debug: debug lines, the developer panel and debug commands
//   seed=N           --seed N
// Test interface: ulvoScript(text) plays scenario-script lines (times count from the call);
// ulvoDump() returns the state dump as JSON text; ulvoReady() is true once the game runs.

/* global Module, FS, IDBFS, addRunDependency, removeRunDependency, UTF8ToString */

// The folder mounted on the browser's storage (IndexedDB): saves, settings, credentials and the
// embedded server's database.
var ULVO_DATA = '/ulvo';

Module.arguments = (function () {
  var args = ['--data-dir', ULVO_DATA];
  var query = new URLSearchParams(window.location.search);
  var flags = { login: '--login', tutorial: '--tutorial', api: '--api-base', seed: '--seed' };
  Object.keys(flags).forEach(function (name) {
    if (query.has(name)) args.push(flags[name], query.get(name));
  });
  if (query.get('debug') === '1') args.push('--debug');
  return args;
})();

// The data folder comes back from IndexedDB before main runs.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir(ULVO_DATA);
  FS.mount(IDBFS, {}, ULVO_DATA);
  addRunDependency('ulvo-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('ulvo: the browser storage could not be read: ' + error);
    removeRunDependency('ulvo-storage');
  });
});

// One game per storage: every tab of this origin shares it, so the page takes a Web Lock before the
// game starts and holds it while it lives (the game reads Module.ulvoFolderLock: 'held', 'in-use'
// or 'unavailable'). A page being reloaded may still hold it for a moment, hence the wait.
var ULVO_LOCK_WAIT_MS = 3000;
Module.preRun = Module.preRun.concat(function () {
  if (!navigator.locks) {
    Module.ulvoFolderLock = 'unavailable';
    return;
  }
  addRunDependency('ulvo-lock');
  var giveUp = new AbortController();
  var timer = setTimeout(function () { giveUp.abort(); }, ULVO_LOCK_WAIT_MS);
  navigator.locks
    .request('ulvo-data-folder', { signal: giveUp.signal }, function () {
      clearTimeout(timer);
      Module.ulvoFolderLock = 'held';
      removeRunDependency('ulvo-lock');
      return new Promise(function () {});  // held until the page goes
    })
    .catch(function () {
      Module.ulvoFolderLock = 'in-use';
      removeRunDependency('ulvo-lock');
    });
});

// Writes the data folder through to IndexedDB; called after every save. One write at a time: a
// call during a write runs once more after it, so the last save always lands.
Module.ulvoSyncStorage = (function () {
  var running = false, again = false;
  function run() {
    running = Module.ulvoStorageBusy = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error('ulvo: the browser storage could not be written: ' + error);
      running = false;
      if (again) run();
      else Module.ulvoStorageBusy = false;
    });
  }
  return function () {
    if (running) again = true;
    else run();
  };
})();

Module.onRuntimeInitialized = function () {
  Module.setStatus('');
};

// main has returned: the game either runs on the page's frames now or could not start (a bad URL
// parameter, say); the reason is in the browser's console.
Module.postRun = (Module.postRun || []).concat(function () {
  if (Module.ulvoRunning) return;
  if (Module.ulvoFolderLock === 'in-use')
    Module.setStatus('Ulvo is open in another tab of this browser: close it, then reload this page.');
  else Module.setStatus('The game could not start; the browser console says why.');
  // emscripten clears the status line once more just after the run: the reason stays.
  Module.setStatus = function () {};
});

window.ulvoReady = function () {
  return !!Module.ulvoRunning;
};

window.ulvoScript = function (text) {
  var error = Module.ccall('ulvo_script', 'number', ['string'], [String(text)]);
  var message = UTF8ToString(error);
  Module._free(error);
  if (message) throw new Error(message);
  return true;
};

window.ulvoDump = function () {
  var text = Module._ulvo_dump();
  var json = UTF8ToString(text);
  Module._free(text);
  return json;
};

// A hidden page may be closed or frozen without another word (phones do both): save now.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.ulvoRunning) Module._ulvo_page_hidden();
});
window.addEventListener('pagehide', function () {
  if (Module.ulvoRunning) Module._ulvo_page_hidden();
});

// The balance table of levels first..last as this build computes it (ulvo-tool balance table
// prints the desktop's).
window.ulvoBalanceTable = function (first, last) {
  var text = Module._ulvo_balance_table(first, last);
  var table = UTF8ToString(text);
  Module._free(text);
  return table;
};

// True while no write of the data folder to IndexedDB is running or waiting.
window.ulvoStorageIdle = function () {
  return !Module.ulvoStorageBusy;
};
