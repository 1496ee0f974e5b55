// Zelvo's web page: the game's core in WebAssembly (zelvo.wasm, built from web/page.cpp and the
// game) on a canvas. This script draws what the core says, hands it every pointer move, press,
// key and tick, keeps records.dat's bytes in the browser's storage, and shows the dialogs the
// core asks for. Every decision of the game is the core's.

const site = new URL(".", import.meta.url);

// What the storage holds, as the core takes it (StoredAs, web/page.cpp).
const Stored = { missing: 0, present: 1, unreadable: 2 };

// The canvas on the page has a pixel for each of the screen's: the core draws the window in the
// skin's own pixels on `scene`, and each scene pixel is shown as a square of `factor` of them.
const screen = document.getElementById("screen");
const canvas = document.getElementById("skin");
const shown = canvas.getContext("2d", { alpha: false });
const scene = document.createElement("canvas");
const context = scene.getContext("2d", { alpha: false });
const restore = document.getElementById("restore");
const encoder = new TextEncoder();
const decoder = new TextDecoder();

let core = null;
let memory = null;
// The skin's pictures by resource number, and each pointer's CSS.
const pictures = new Map();
const pointers = new Map();

// --- texts and bytes between the page and the core ------------------------------------------

function bytesAt(pointer, size) {
  return new Uint8Array(memory.buffer, pointer, size);
}

// Puts `text` into the core's text buffer as UTF-8, cut at a whole character if it is long.
function putText(text) {
  const buffer = bytesAt(core.text_buffer(), core.text_size());
  const { written } = encoder.encodeInto(text, buffer.subarray(0, buffer.length - 1));
  buffer[written] = 0;
}

function takeText(length) {
  return decoder.decode(bytesAt(core.text_buffer(), length));
}

function dialogText(name) {
  putText(name);
  const length = core.dialog_text();
  return length < 0 ? "" : takeText(length);
}

// --- drawing ---------------------------------------------------------------------------------

// Where the canvas is, in CSS pixels from the page's top left corner and in the screen's own
// pixels, and how many screen pixels each skin pixel takes. placeCanvas() keeps it, and the
// pointer, and anything laid over the canvas, reads it from here alone.
const placement = { ratio: 1, factor: 1, left: 0, top: 0, width: 0, height: 0 };

// The largest whole number of screen pixels per skin pixel that fits the room the page has, at
// any ratio of screen pixels to CSS pixels (2.625 and 1.75 as well as whole ones), and the
// canvas on whole screen pixels, one canvas pixel to each: every skin pixel is then a square of
// `factor` screen pixels, and every screen pixel of it acts as it. The layout keeps the room
// (#screen, sized in CSS pixels, which it may round); the canvas in it is placed and sized by a
// transform, which the layout does not round: moved by less than a screen pixel onto whole ones,
// and scaled from one CSS pixel to one screen pixel.
function placeCanvas() {
  const width = core.window_width(), height = core.window_height();
  const ratio = window.devicePixelRatio || 1;
  const roomWidth = document.documentElement.clientWidth;
  const roomHeight = window.innerHeight - document.getElementById("records").offsetHeight;
  const factor = Math.max(1, Math.floor(Math.min((roomWidth * ratio) / width,
                                                 (roomHeight * ratio) / height) + 1e-9));
  if (canvas.width !== width * factor || canvas.height !== height * factor) {
    canvas.width = width * factor;
    canvas.height = height * factor;
    canvas.style.width = `${canvas.width}px`;
    canvas.style.height = `${canvas.height}px`;
    show();
  }
  screen.style.width = `${(width * factor) / ratio}px`;
  screen.style.height = `${(height * factor) / ratio}px`;
  // The canvas's own box on whole CSS pixels (a browser may round a transformed box's place to
  // them before the transform), then moved onto the nearest whole screen pixel.
  const box = screen.getBoundingClientRect();
  const left = box.left + window.scrollX, top = box.top + window.scrollY;
  const onScreen = (at) => Math.round(at * ratio) / ratio;
  canvas.style.left = `${Math.floor(left) - left}px`;
  canvas.style.top = `${Math.floor(top) - top}px`;
  canvas.style.transform = `translate(${onScreen(left) - Math.floor(left)}px, ` +
                           `${onScreen(top) - Math.floor(top)}px) scale(${1 / ratio})`;
  Object.assign(placement, { ratio, factor, left: onScreen(left), top: onScreen(top),
                             width: (width * factor) / ratio, height: (height * factor) / ratio });
  placeControls();
}

// The scene on the page's canvas, each of its pixels a whole square of screen pixels: whatever
// the core drew since, in the same task (the core draws a change, a lit button or a moved tile,
// as it happens, and a repaint with the next frame).
const shownScene = {
  due: false,
  drawn() {
    if (this.due) return;
    this.due = true;
    queueMicrotask(show);
  },
};

function show() {
  shownScene.due = false;
  shown.imageSmoothingEnabled = false;
  shown.drawImage(scene, 0, 0, canvas.width, canvas.height);
}

// The window drawn whole by the core, and shown.
function paint() {
  core.paint();
  show();
}

function copyPicture(picture, fromX, fromY, left, top, right, bottom) {
  const image = pictures.get(picture);
  if (!image) return;
  // The pixels as they are: a picture is opaque, or a pointer's, never drawn here.
  context.putImageData(image.pixels, left - fromX, top - fromY, fromX, fromY, right - left, bottom - top);
  shownScene.drawn();
}

// The timer text, centred in its box on a box of its colour (a Windows COLORREF, 0x00BBGGRR)
// just large enough for it.
function drawTimerText(pointer, length, left, top, right, bottom, background) {
  const text = decoder.decode(bytesAt(pointer, length));
  context.font = "bold 12px sans-serif";
  context.textBaseline = "alphabetic";
  const metrics = context.measureText(text);
  const w = Math.ceil(metrics.width);
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
  const h = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
  const x = left + Math.floor((right - left - w) / 2);
  const y = top + Math.floor((bottom - top - h) / 2);
  context.fillStyle = `rgb(${background & 0xff}, ${(background >> 8) & 0xff}, ${(background >> 16) & 0xff})`;
  context.fillRect(x, y, w, h);
  context.fillStyle = "#000";
  context.fillText(text, x, y + ascent);
  shownScene.drawn();
}

// The focus mark: the pixels the core chose (its x and y pairs at `pointer`), inverted, read and
// put back in one piece of the canvas, the box around them.
function invertPixels(pointer, count, left, top, right, bottom) {
  const dots = new Int32Array(memory.buffer, pointer, 2 * count);
  const image = context.getImageData(left, top, right - left, bottom - top);
  for (let k = 0; k < count; ++k) {
    const i = ((dots[2 * k + 1] - top) * (right - left) + (dots[2 * k] - left)) * 4;
    for (let c = 0; c < 3; ++c) image.data[i + c] = 255 - image.data[i + c];
  }
  context.putImageData(image, left, top);
  shownScene.drawn();
}

// What the game says of a change for a screen reader, in the page's polite live region.
function announce(pointer, length) {
  const region = document.getElementById("announcement");
  if (region) region.textContent = decoder.decode(bytesAt(pointer, length));
}

// A repaint asked for draws the whole scene with the next frame: the pictures' pixels are put in
// place whatever a clip would say, and the scene always covers the whole window.
const repaint = {
  frame: 0,
  request() {
    if (!this.frame) this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      paint();
    });
  },
};

// --- the window's controls for the keyboard and screen readers --------------------------------

// The core's roles (AccessibleRole of game/accessibility.h).
const Role = { button: 0, timer: 1, grid: 2, cell: 3 };
const controls = document.getElementById("controls");
// Each node's element, by the node's number.
const nodeElements = [];

function nodeText(read, node) {
  return takeText(read(node));
}

// Where a node is, as parts of the window's size, so that the element stays on its place at
// every enlargement of the canvas.
function place(element, node, within) {
  const edge = (k) => core.node_edge(node, k);
  const [left, top, right, bottom] = within || [0, 0, core.window_width(), core.window_height()];
  const width = right - left, height = bottom - top;
  element.style.left = `${(100 * (edge(0) - left)) / width}%`;
  element.style.top = `${(100 * (edge(1) - top)) / height}%`;
  element.style.width = `${(100 * (edge(2) - edge(0))) / width}%`;
  element.style.height = `${(100 * (edge(3) - edge(1))) / height}%`;
}

// The elements, made once from the core's description: a button for each skin button, the
// timer, and the board as a grid of four rows of four cells. The board and the buttons take the
// focus, in the button bar's order, the board last; the focus mark on the canvas follows it.
function makeControls() {
  let board = null, boardNode = -1, row = null;
  for (let node = 0; node < core.node_count(); ++node) {
    const role = core.node_role(node);
    let element;
    if (role === Role.button) {
      element = document.createElement("button");
      element.type = "button";
    } else if (role === Role.timer) {
      element = document.createElement("div");
      element.setAttribute("role", "timer");
    } else if (role === Role.grid) {
      element = board = document.createElement("div");
      boardNode = node;
      element.setAttribute("role", "grid");
      element.tabIndex = 0;
    } else {
      if (!row || row.childElementCount === 4) {
        row = document.createElement("div");
        row.setAttribute("role", "row");
        board.append(row);
      }
      element = document.createElement("div");
      element.setAttribute("role", "gridcell");
    }
    element.className = "control";
    element.dataset.node = node;
    if (role === Role.cell) {
      row.append(element);
      place(element, node, [0, 1, 2, 3].map((k) => core.node_edge(boardNode, k)));
    } else {
      controls.append(element);
      place(element, node);
    }
    if (role === Role.button || role === Role.grid) {
      // The mark only for a focus the keyboard moved (the browser's :focus-visible): a
      // pointer player's pixels stay the skin's.
      element.addEventListener("focus", () => {
        if (element.matches(":focus-visible")) core.focus_node(node);
      });
      element.addEventListener("blur", () => core.focus_node(-1));
    }
    if (role === Role.button || role === Role.cell)
      element.addEventListener("click", () => core.press_node(node));
    nodeElements[node] = element;
  }
  readNodes(false);
  controls.hidden = false;
}

// Each element's name and description from the core again; `quietly` for the timer's text
// alone, which a reader reads when asked (it is no live region).
function readNodes(quietly) {
  for (const [node, element] of nodeElements.entries()) {
    const role = core.node_role(node);
    if (quietly && role !== Role.timer) continue;
    const name = nodeText(core.node_name, node);
    if (role === Role.grid || role === Role.timer) element.setAttribute("aria-label", name);
    else element.textContent = name;
    const description = nodeText(core.node_description, node);
    if (description) element.setAttribute("aria-description", description);
    else element.removeAttribute("aria-description");
    if (role === Role.cell) element.setAttribute("aria-disabled", core.node_can_slide(node) ? "false" : "true");
  }
}

// The controls over the canvas, its size and place (placement, in #screen like the canvas).
function placeControls() {
  const box = screen.getBoundingClientRect();
  controls.style.left = `${placement.left - (box.left + window.scrollX)}px`;
  controls.style.top = `${placement.top - (box.top + window.scrollY)}px`;
  controls.style.width = `${placement.width}px`;
  controls.style.height = `${placement.height}px`;
}

// --- the game's one timer --------------------------------------------------------------------

// Armed by the core for its next tick; the core counts the ticks due on the browser's monotonic
// clock each time it fires.
const timer = {
  handle: 0,
  arm(milliseconds) {
    clearTimeout(this.handle);
    this.handle = setTimeout(() => {
      this.handle = 0;
      core.timer_fired();
    }, milliseconds);
  },
  stop() {
    clearTimeout(this.handle);
    this.handle = 0;
  },
};

// --- records.dat in the browser's storage ----------------------------------------------------

// The table's bytes, records.dat's, are kept in IndexedDB, each write committed to the disk
// (durability "strict") before the page counts it as stored. Every read, merge and write of
// them is one readwrite transaction, which IndexedDB runs for one tab of the site at a time;
// each also holds the site's lock of the table (the Web Locks API, where the browser has it),
// so no other tab or window of the site runs one in between.
const records = {
  database: "zelvo",
  objects: "files",
  key: "records.dat",
  lock: "zelvo/records.dat",
  // Where the page kept the table before, in base64: moved into IndexedDB once, its bytes as
  // they are, by the first transaction that finds none there.
  legacyKey: "zelvo/records.dat",
  opening: null,
  open: null,  // the database, once opened
  pending: 0,  // transactions under way
  // The table's bytes that storing failed for (a full or refused storage), kept for the rest
  // of the visit: later saves merge into them, and the next one that stores them clears them.
  kept: null,
  // This tab's transactions, one after another.
  turn: Promise.resolve(),
};

function openRecordsDatabase() {
  if (!records.opening) {
    records.opening = new Promise((resolve, reject) => {
      const request = indexedDB.open(records.database, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(records.objects);
      request.onsuccess = () => {
        const database = request.result;
        // A newer page elsewhere asks for the database: this one lets it go, and opens it
        // again for its next transaction.
        database.onversionchange = () => {
          database.close();
          records.opening = null;
          records.open = null;
        };
        records.open = database;
        resolve(database);
      };
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new DOMException("blocked", "InvalidStateError"));
    });
    records.opening.catch(() => { records.opening = null; });
  }
  return records.opening;
}

// What today's page's localStorage holds: records.dat's bytes, or none, or what cannot be read.
function legacyStored() {
  let value = null;
  try {
    value = localStorage.getItem(records.legacyKey);
  } catch {
    return { state: Stored.missing, bytes: null };
  }
  if (value === null) return { state: Stored.missing, bytes: null };
  try {
    return { state: Stored.present, bytes: Uint8Array.from(atob(value), (c) => c.charCodeAt(0)) };
  } catch {
    return { state: Stored.unreadable, bytes: null };
  }
}

// The stored value as the core takes it: bytes (a table moved from localStorage, if none is
// stored yet), or something that cannot be read as them, left as it is.
function storedOf(value) {
  if (value === undefined) return { ...legacyStored(), legacy: true };
  if (value instanceof Uint8Array) return { state: Stored.present, bytes: value };
  return { state: Stored.unreadable, bytes: null };
}

function holdingTheLock(task) {
  if (navigator.locks && navigator.locks.request)
    return navigator.locks.request(records.lock, { mode: "exclusive" }, task);
  return task();  // the transaction alone still keeps other tabs out
}

// One transaction over the stored table: `work` gets what is stored (as storedOf gives it) and
// returns the bytes to store in its place, or null to store nothing. Resolves with what `work`
// returned once the transaction has been committed to the disk; rejects when it could not be
// (a full or refused storage, no IndexedDB at all). `atOnce` when the page may be closing: the
// transaction is made in this very task, before the page goes, outside this tab's turns and
// the lock (IndexedDB still runs it apart from every other tab's).
function recordsTransaction(work, atOnce = false) {
  if (atOnce && records.open) return underway(transactionIn(records.open, work));
  const run = records.turn.then(() => holdingTheLock(async () =>
    transactionIn(await openRecordsDatabase(), work)));
  records.turn = run.catch(() => {});
  return underway(run);
}

// While a transaction is under way the page's root element carries data-storing, for the
// browser's tools (and the tests) to see when what the page keeps is settled.
function underway(run) {
  const root = document.documentElement;
  records.pending += 1;
  root.dataset.storing = "";
  const settled = () => {
    records.pending -= 1;
    if (!records.pending) delete root.dataset.storing;
  };
  run.then(settled, settled);
  return run;
}

function transactionIn(database, work) {
  return new Promise((resolve, reject) => {
    const transaction = database.transaction(records.objects, "readwrite",
                                             { durability: "strict" });
    const objects = transaction.objectStore(records.objects);
    let result = null, moved = false;
    const request = objects.get(records.key);
    request.onsuccess = () => {
      const stored = storedOf(request.result);
      result = work(stored);
      // A table found in localStorage goes to IndexedDB: merged into the new bytes, or as it is.
      moved = stored.legacy && stored.state === Stored.present;
      if (result) objects.put(result, records.key);
      else if (moved) objects.put(stored.bytes, records.key);
    };
    transaction.oncomplete = () => {
      if (moved) {
        try {
          localStorage.removeItem(records.legacyKey);
        } catch {
          // Left there: IndexedDB's table is the one read from now on.
        }
      }
      resolve(result);
    };
    transaction.onabort = () => reject(transaction.error || new DOMException("aborted", "AbortError"));
  });
}

// Copies records.dat's first bytes, as many as a read takes, into the core's records buffer.
function putRecords(bytes) {
  const buffer = bytesAt(core.records_buffer(), core.records_buffer_size());
  const n = Math.min(bytes ? bytes.length : 0, buffer.length);
  if (n) buffer.set(bytes.subarray(0, n));
  return n;
}

// The table for the run: the one stored, or the one this visit could not store.
async function loadScores() {
  if (records.kept) {
    core.load_scores(Stored.present, putRecords(records.kept));
    return;
  }
  try {
    await recordsTransaction((stored) => {
      core.load_scores(stored.state, putRecords(stored.bytes));
      return null;
    });
  } catch {
    // No storage at all: the run begins with the built-in table, as with none stored.
    core.load_scores(Stored.missing, 0);
  }
}

// Storing failed: the player is told at once, once until a store succeeds again, and offered
// the table as a file.
function storingFailed(bytes) {
  const first = records.kept === null;
  records.kept = bytes;
  if (first) showNotStored();
}

// Stores `bytes` for the table (a file the player opened), in place of what is stored.
async function storeRecords(bytes) {
  try {
    await recordsTransaction(() => bytes);
    records.kept = null;
  } catch {
    storingFailed(bytes);
  }
}

// The core merges this run's new times into the table stored now, which another tab may have
// changed (or into the table this visit could not store), and gives back the bytes to keep.
// `atOnce` when the page may be closing (recordsTransaction).
async function saveScores(atOnce = false) {
  let merged = false, written = null;
  const merge = (stored) => {
    merged = true;
    const from = records.kept ? { state: Stored.present, bytes: records.kept } : stored;
    const n = core.save_scores(from.state, putRecords(from.bytes));
    written = n >= 0 ? bytesAt(core.records_buffer(), n).slice() : null;
    return written;
  };
  try {
    await recordsTransaction(merge, atOnce);
    if (written) records.kept = null;
  } catch {
    // No storage reached at all: merged all the same, into what there is to merge into.
    if (!merged) merge(legacyStored());
    if (written) storingFailed(written);
  }
}

// Asks the browser to keep the site's storage under pressure and past its clearing of sites
// not visited lately. Whether it does is the browser's choice; the page works either way.
function askToKeepStorage() {
  if (navigator.storage && navigator.storage.persist)
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).catch(() => {});
}

function downloadTable() {
  const bytes = bytesAt(core.records_buffer(), core.table_bytes()).slice();
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
  link.download = "records.dat";
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function downloadRecords() {
  await saveScores();
  downloadTable();
}

// Every file is a table to the core, as records.dat is to the desktop programs: its first bytes,
// as many as a read takes, become the table, and are kept. A file the browser cannot read
// changes nothing.
async function openRecords(file) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.slice(0, core.records_buffer_size()).arrayBuffer());
  } catch {
    return;
  }
  core.open_records(putRecords(bytes));
  await storeRecords(bytes);
}

// --- dialogs -----------------------------------------------------------------------------------

const dialogs = {
  about: document.getElementById("about"),
  results: document.getElementById("results"),
  victory: document.getElementById("victory"),
  nameEntry: document.getElementById("name-entry"),
  message: document.getElementById("message"),
  notStored: document.getElementById("not-stored"),
};
const nameBox = document.getElementById("name");

function showMessage(text) {
  document.getElementById("message-text").textContent = text;
  dialogs.message.showModal();
}

// The table could not be stored: said at once, with the table offered as a file.
function showNotStored() {
  if (!dialogs.notStored.open) dialogs.notStored.showModal();
}

function showResults() {
  const rows = document.getElementById("results-rows");
  rows.replaceChildren();
  const text = takeText(core.results());
  for (const line of text.split("\n")) {
    if (!line) continue;
    const row = rows.insertRow();
    for (const cell of line.split("\t")) row.insertCell().textContent = cell;
  }
  dialogs.results.showModal();
}

function showNameEntry() {
  nameBox.value = takeText(core.last_name());
  dialogs.nameEntry.returnValue = "";
  dialogs.nameEntry.showModal();
  nameBox.focus();
  nameBox.select();
}

// The one typing rule of the name: the entry keeps what the core keeps of the name and takes no
// more, as the native program's entry does.
function keepName() {
  putText(nameBox.value);
  const kept = core.kept_name_bytes();
  const bytes = encoder.encode(nameBox.value);
  if (kept < bytes.length) nameBox.value = decoder.decode(bytes.subarray(0, kept));
}

// The name entry's OK, by its button or Enter: the core takes the name or refuses it.
function enterName(event) {
  if (event.submitter && event.submitter.value !== "ok") return;
  event.preventDefault();
  putText(nameBox.value);
  if (!core.enter_name()) {
    showMessage(dialogText("TXT_EMPTY_NAME"));
    return;
  }
  dialogs.nameEntry.close("ok");
  saveScores();
}

// --- the actions of a press or a key, as the core runs them ----------------------------------

// Close, or Esc: the table is saved and the run ends as the program's does; a page cannot close
// its tab, so a new run begins, idle, as the program starts.
async function endRun() {
  await saveScores();
  core.end_run();
  await loadScores();
  setPointer(core.pointer_shape_at(-1, -1));
  paint();
}

function minimise() {
  canvas.hidden = screen.hidden = true;
  controls.hidden = true;
  restore.hidden = false;
  restore.focus();
}

function restoreGame(event) {
  restore.hidden = true;
  canvas.hidden = screen.hidden = false;
  controls.hidden = false;
  placeCanvas();
  paint();
  // Restored by the keyboard (a player's click with no pointer's count), the keyboard goes on
  // from the button that hid the game, as the restore button goes.
  if (event && event.isTrusted && event.detail === 0)
    nodeElements.find((e) => e.textContent === dialogText("TXT_A11Y_MINIMISE"))?.focus();
}


// --- the pointer and the keys ------------------------------------------------------------------

function setPointer(shape) {
  const picture = core.shape_picture(shape);
  canvas.style.cursor = (picture && pointers.get(picture)) || "default";
}

// The pointer's place in the skin's pixels, from the screen pixel it is on: the canvas's
// first screen pixel is a whole one (placeCanvas), so each skin pixel is `factor` of them.
function skinPoint(event) {
  const { ratio, factor } = placement;
  const screenPixel = (at) => Math.floor(at * ratio + 1e-3);
  const left = Math.round((placement.left - window.scrollX) * ratio);
  const top = Math.round((placement.top - window.scrollY) * ratio);
  return [Math.floor((screenPixel(event.clientX) - left) / factor),
          Math.floor((screenPixel(event.clientY) - top) / factor)];
}

function listen() {
  // A touch has no hover: a tap is a press and a release where the finger is.
  canvas.addEventListener("pointermove", (event) => {
    if (event.pointerType === "touch") return;
    const shape = core.pointer_move(...skinPoint(event));
    if (shape >= 0) setPointer(shape);
  });
  canvas.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    core.pointer_press(...skinPoint(event));
  });
  // A finger lifted leaves nothing lit: no pointer stays over the window after it.
  for (const type of ["pointerup", "pointercancel"])
    canvas.addEventListener(type, (event) => {
      core.pointer_release();
      if (event.pointerType === "touch") core.pointer_move(-1, -1);
    });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The core's table of keys decides, modifiers included: the browser acts on a key exactly
  // when the core does not take it.
  document.addEventListener("keydown", (event) => {
    if (canvas.hidden || document.querySelector("dialog[open]")) return;
    putText(event.key);
    if (core.key_press(event.shiftKey, event.ctrlKey, event.altKey, event.metaKey,
                       event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD))
      event.preventDefault();
  });

  restore.addEventListener("click", restoreGame);
  window.addEventListener("resize", placeCanvas);

  // A caption's close box ends its dialog as Cancel (or Esc) does.
  for (const box of document.querySelectorAll("dialog .close"))
    box.addEventListener("click", () => box.closest("dialog").close("cancel"));
  dialogs.victory.addEventListener("close", () => core.victory_closed());
  dialogs.nameEntry.querySelector("form").addEventListener("submit", enterName);
  nameBox.addEventListener("input", keepName);
  dialogs.message.addEventListener("close", () => {
    if (dialogs.nameEntry.open) nameBox.focus();
  });

  document.getElementById("download").addEventListener("click", downloadRecords);
  document.getElementById("not-stored-download").addEventListener("click", downloadTable);
  dialogs.notStored.addEventListener("close", () => {
    if (dialogs.nameEntry.open) nameBox.focus();
  });
  const open = document.getElementById("open");
  open.addEventListener("change", () => {
    const file = open.files[0];
    open.value = "";
    if (file) openRecords(file);
  });

  // A page is never told it closes: the table is saved whenever it is hidden. When it shows
  // again the save takes in what another tab kept meanwhile.
  document.addEventListener("visibilitychange", () => {
    const hidden = document.visibilityState === "hidden";
    saveScores(hidden);
    if (!hidden && timer.handle) core.timer_fired();
  });
  window.addEventListener("pagehide", () => saveScores(true));
}

// --- start -------------------------------------------------------------------------------------

// The picture files, all in one (web/pack_pictures.py), as index.html fetched and decompressed
// them: each one's name, a NUL, its size in four bytes, little-endian, and its bytes, which are
// the resources/ file's.
function pictureFiles(bytes) {
  const pack = new Uint8Array(bytes);
  const files = new Map();
  for (let at = 0; at < pack.length;) {
    const end = pack.indexOf(0, at);
    if (end < 0 || end + 5 > pack.length) break;
    const size = new DataView(pack.buffer, end + 1, 4).getUint32(0, true);
    files.set(decoder.decode(pack.subarray(at, end)), pack.subarray(end + 5, end + 5 + size));
    at = end + 5 + size;
  }
  return files;
}

// Each picture of the core's list read by the core into pixels: the bitmaps drawn on the
// canvas, the pointers as CSS with their hot spots.
async function loadPictures(fetching) {
  const files = pictureFiles(await fetching);
  for (let k = 0; k < core.picture_count(); ++k) {
    if (!core.picture_drawn(k)) continue;
    const id = core.picture_id(k);
    const bytes = files.get(takeText(core.picture_file_name(k)));
    if (!bytes || bytes.length > core.picture_file_size()) continue;
    bytesAt(core.picture_file(), bytes.length).set(bytes);
    const pixels = core.decode_picture(bytes.length);
    if (!pixels) continue;
    const w = core.picture_width(), h = core.picture_height();
    pictures.set(id, { pixels: new ImageData(new Uint8ClampedArray(memory.buffer.slice(pixels, pixels + w * h * 4)), w, h),
                       hotX: core.picture_hot_x(), hotY: core.picture_hot_y() });
  }
}

// The pointers as CSS: the picture of each shape the core names, up to the standard pointer's,
// with its hot spot.
function makePointers() {
  for (let shape = 0; core.shape_picture(shape); ++shape) {
    const picture = pictures.get(core.shape_picture(shape));
    if (!picture) continue;
    const drawn = document.createElement("canvas");
    drawn.width = picture.pixels.width;
    drawn.height = picture.pixels.height;
    drawn.getContext("2d").putImageData(picture.pixels, 0, 0);
    pointers.set(core.shape_picture(shape),
                 `url(${drawn.toDataURL("image/png")}) ${picture.hotX} ${picture.hotY}, default`);
  }
}

// The page (index.html) has asked for the core and the pictures already.
async function start() {
  const early = self.zelvoEarly;
  const imports = {
    page: {
      calendar_milliseconds: () => Date.now(),
      monotonic_milliseconds: () => performance.now(),
      arm_timer: (milliseconds) => timer.arm(milliseconds),
      stop_timer: () => timer.stop(),
      request_repaint: () => repaint.request(),
      copy_picture: copyPicture,
      draw_timer_text: drawTimerText,
      invert_pixels: invertPixels,
      nodes_changed: (quietly) => readNodes(quietly),
      announce,
      show_victory: () => dialogs.victory.showModal(),
      show_name_entry: showNameEntry,
      show_about: () => dialogs.about.showModal(),
      show_results: showResults,
      minimise,
      close: endRun,
    },
  };
  const instance = await WebAssembly.instantiate(await early.core, imports);
  core = instance.exports;
  memory = core.memory;
  core.start();
  scene.width = core.window_width();
  scene.height = core.window_height();
  placeCanvas();
  await loadPictures(early.pictures);
  paint();
  // The first frame of the skin drawn, for the browser's tools and the benchmark to see.
  performance.mark("first-frame");
  // What no first frame needs: the dialogs' texts, the best times, the pointers, the controls.
  for (const element of document.querySelectorAll("[data-text]"))
    element.textContent = dialogText(element.dataset.text);
  const loading = loadScores();
  askToKeepStorage();
  makeControls();
  makePointers();
  setPointer(core.pointer_shape_at(-1, -1));
  listen();
  // All of the start done, in the same task as the first frame: the browser shows both at once.
  // The best times come from the browser's storage a moment later (a transaction).
  performance.mark("ready");
  // The service worker, asked for fresh from the server on each load (not from the HTTP cache):
  // a new release reaches a returning player by the next load.
  if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
  // A storage that does not answer (seen in WebKitGTK offline) leaves the page playable after a
  // moment, with the built-in table until the stored one comes.
  let waiting = 0;
  await Promise.race([loading, new Promise((resolve) => { waiting = setTimeout(resolve, 2000); })]);
  clearTimeout(waiting);
  document.documentElement.dataset.ready = "";
  // The room the records.dat controls now take, shown once the best times are in.
  placeCanvas();
}

start();
