// Roll Quest's preparation inside the game's module, before main runs:
//  - the save folder (SDL's preference path, /libsdl) on IndexedDB, read back before the game
//    starts and written again after every stored change, so a reload or a closed tab keeps
//    the player's progress;
//  - every SVG picture of the art folder decoded by the browser, so the game can draw one at
//    any size at once (engine/platform/BrowserSvg.cpp).
Module.preRun = Module.preRun || [];
Module.rqArt = new Map();

Module.preRun.push(function () {
  // Environment variables for SDL and the game, given by the page (?env=NAME=VALUE,...).
  // (No destructuring here: the build's JavaScript optimiser mangles it.)
  const env = Module.rqEnv || {};
  for (const name of Object.keys(env)) ENV[name] = env[name];

  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("rq-saves");
  FS.syncfs(true, function (err) {
    if (err) console.error("rollquest: the saved games could not be read: " + err);
    removeRunDependency("rq-saves");
  });

  addRunDependency("rq-art");
  waitForContent(function () {
    decodeArt("/content/art").then(function () {
      removeRunDependency("rq-art");
    });
  });
});

// The packed content appears all at once when its download has been unpacked.
function waitForContent(then) {
  const probe = "/content/config";
  const ready = function () {
    try {
      return FS.readdir(probe).some(function (n) { return n !== "." && n !== ".."; });
    } catch (e) {
      return false;
    }
  };
  if (ready()) return then();
  const timer = setInterval(function () {
    if (!ready()) return;
    clearInterval(timer);
    then();
  }, 10);
}

function svgFiles(folder, out) {
  for (const name of FS.readdir(folder)) {
    if (name === "." || name === "..") continue;
    const path = folder + "/" + name;
    if (FS.isDir(FS.stat(path).mode)) svgFiles(path, out);
    else if (name.endsWith(".svg")) out.push(path);
  }
  return out;
}

// The picture's size in SVG pixels as librsvg reads it: width and height when both are
// absolute, else the view box, else 0 (the game then takes a square).
function svgSize(text) {
  const root = new DOMParser().parseFromString(text, "image/svg+xml").documentElement;
  if (!root || root.nodeName !== "svg") return null;
  const absolute = function (v) {
    const m = /^\s*([0-9.eE+-]+)\s*(px)?\s*$/.exec(v || "");
    return m ? parseFloat(m[1]) : 0;
  };
  let w = absolute(root.getAttribute("width"));
  let h = absolute(root.getAttribute("height"));
  if (!(w > 0 && h > 0)) {
    const box = (root.getAttribute("viewBox") || "").trim().split(/[\s,]+/).map(parseFloat);
    w = box.length === 4 && box[2] > 0 ? box[2] : 0;
    h = box.length === 4 && box[3] > 0 ? box[3] : 0;
  }
  return { width: w, height: h };
}

function decodeArt(folder) {
  let files = [];
  try {
    files = svgFiles(folder, []);
  } catch (e) {
    console.error("rollquest: no art folder at " + folder);
  }
  if (Module.setStatus) Module.setStatus("Preparing the art (" + files.length + " pictures)");
  return Promise.all(files.map(function (path) {
    const bytes = FS.readFile(path);
    const size = svgSize(new TextDecoder().decode(bytes));
    if (!size) {
      console.error("rollquest: " + path + " is not an SVG picture");
      return null;
    }
    const image = new Image();
    image.src = URL.createObjectURL(new Blob([bytes], { type: "image/svg+xml" }));
    return image.decode().then(function () {
      Module.rqArt.set(path, { image: image, width: size.width, height: size.height });
    }, function () {
      console.error("rollquest: " + path + " could not be decoded");
    });
  }));
}

// A tab can be switched away from or closed with no other warning: the record is written
// then (the store's commit starts its copy to IndexedDB).
function saveRecordNow() {
  if (Module.calledRun && Module._rq_save_record) Module._rq_save_record();
}
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") saveRecordNow();
});
window.addEventListener("pagehide", saveRecordNow);

// Called by the preference store after each commit: one copy to IndexedDB per burst of
// commits, and another one after it when more came while it was being written.
Module.rqSaving = false;
Module.rqSaveAgain = false;
Module.rqSaves = 0;
Module.rqStoreChanged = function () {
  if (Module.rqSaving) {
    Module.rqSaveAgain = true;
    return;
  }
  Module.rqSaving = true;
  setTimeout(function () {
    FS.syncfs(false, function (err) {
      if (err) console.error("rollquest: the game could not be saved: " + err);
      else Module.rqSaves++;
      Module.rqSaving = false;
      if (Module.rqSaveAgain) {
        Module.rqSaveAgain = false;
        Module.rqStoreChanged();
      }
    });
  }, 0);
};
