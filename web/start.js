// The page's start: the core's window made from what the page knows (its
// address, a fresh seed, its store, the browser's languages, its room), and
// the page brought in line with the window's screen after every event and
// every frame. Every rule, text and place comes from the core.
"use strict";

(async () => {
  const tessel = window.tessel;
  performance.mark("tessel-start");
  const core = await window.tesselCoreStarting;
  performance.mark("tessel-core-ready");
  const layout = JSON.parse(document.getElementById("tessel-layout").textContent);

  // The page's store: each preference under the core's key, a former key
  // read once and dropped. A private window may have no store at all.
  const store = (() => { try { return window.localStorage; } catch { return null; } })();
  const stored = {};
  for (const [key, former] of layout.preferences) {
    try {
      if (store?.getItem(key) === null && store.getItem(former) !== null) {
        store.setItem(key, store.getItem(former));
        store.removeItem(former);
      }
      const value = store?.getItem(key);
      if (value !== null && value !== undefined) stored[key] = value;
    } catch { /* no store */ }
  }
  const freshSeed = crypto.getRandomValues(new BigUint64Array(1))[0].toString();
  const win = new core.PageWindow(location.href, freshSeed, JSON.stringify(stored),
    JSON.stringify(navigator.languages || [navigator.language]), JSON.stringify(tessel.surface()));

  const canvas = document.getElementById("drawing");
  let screen = null;
  let scale = 1;
  let painter = null;
  let spoken = "";
  let timer = null;
  let timerPeriod = 0;
  const page = { win, layout, smallestShare: layout.smallestCaptionShare, scale: () => scale, sync, paint };

  function refitLists(all) {
    for (const control of screen.controls) {
      const list = document.getElementById(control.name);
      if (control.kind !== "list" || !list || !(all || list.dataset.refit)) continue;
      delete list.dataset.refit;
      if (control.box) tessel.fitList(list, control.font.pixels, layout.smallestCaptionShare);
    }
  }

  // Brings the page in line with the window after an event.
  function sync() {
    screen = JSON.parse(win.screen());
    tessel.showControls(screen);
    if (screen.language !== spoken) {
      // The words no control owns, then the strip laid out for the
      // captions as the page's fonts draw them.
      spoken = screen.language;
      tessel.words(JSON.parse(core.texts()));
      win.setCaptionWidths(...tessel.captionWidths());
      screen = JSON.parse(win.screen());
      tessel.showControls(screen);
    }
    refitLists(false);
    tessel.showTables(screen);
    for (const [key, value] of Object.entries(JSON.parse(win.takeChangedPreferences()))) {
      try { store?.setItem(key, value); } catch { /* a full store keeps the choice for this visit */ }
    }
    syncTimer();
    paint();
  }

  // The form scaled into the page, in the arrangement the core picks for
  // the page's room; the canvas as sharp as the screen's pixels.
  function layOut() {
    win.setSurface(JSON.stringify(tessel.surface(scale)));
    screen = JSON.parse(win.screen());
    tessel.showControls(screen);
    document.documentElement.classList.toggle("coarse", tessel.coarse.matches);
    scale = tessel.placeForm(screen, layout);
    win.setSurface(JSON.stringify(tessel.surface(scale)));
    refitLists(true);
    const [, , formWidth, formHeight] = screen.form;
    const ratio = scale * (window.devicePixelRatio || 1);
    canvas.width = Math.max(1, Math.round(formWidth * ratio));
    canvas.height = Math.max(1, Math.round(formHeight * ratio));
    canvas.style.width = `${formWidth}px`;
    canvas.style.height = `${formHeight}px`;
    painter = window.tesselCanvas(canvas, screen.form, layout.smallestCaptionShare);
    paint(true);
  }

  function paint(whole = false) {
    if (!painter) return;
    const drawing = JSON.parse(win.drawing(whole));
    if (drawing === null) return;
    painter.paint(drawing);
    if (!document.body.dataset.firstFrame) {
      document.body.dataset.firstFrame = performance.now().toFixed(1);
    }
  }

  // The timer runs while the window's move timer is on and the page is
  // seen; a hidden page stops the chain, which does not catch up later.
  function syncTimer() {
    const wanted = document.hidden ? 0 : screen.timer;
    if (wanted === timerPeriod) return;
    if (timer !== null) clearInterval(timer);
    timer = wanted ? setInterval(runFrame, wanted) : null;
    timerPeriod = wanted;
  }

  function runFrame() {
    if (win.runFrame()) document.body.dataset.countReached = "true";
    sync();
  }

  // Every control hands its input to the core by its name; what the core
  // cannot do itself, it hands back as a command of the page's.
  const commands = tessel.pageCommands(page);
  for (const name of layout.pageCommands) {
    if (!commands[name]) throw new Error(`the page has no handler for "${name}"`);
  }
  page.commands = commands;
  const run = (todo) => {
    if (todo && todo !== "done") commands[todo]?.();
    sync();
  };
  for (const control of JSON.parse(win.screen()).controls) {
    const element = document.getElementById(control.name);
    if (!element) continue;
    if (control.kind === "text-box") {
      const box = Number(control.name.split("-").pop());
      element.addEventListener("input", () => { win.typeRate(box, element.value); sync(); });
      // A text longer than its box reads from its beginning once left.
      element.addEventListener("blur", () => element.setSelectionRange(0, 0));
    } else if (control.kind === "list") {
      element.addEventListener("change", () => { win.pick(control.name, element.selectedIndex); sync(); });
    } else if (control.kind === "button") {
      element.addEventListener("click", () => run(win.press(control.name)));
    } else if (control.kind === "check-box") {
      element.querySelector("input").addEventListener("change", () => run(win.press(control.name)));
    }
  }
  const editors = tessel.editors(page);
  page.editorOpen = editors.editorOpen;
  tessel.keys(page);

  window.addEventListener("hashchange", () => { win.openLinkedChain(location.href); sync(); });
  document.addEventListener("visibilitychange", () => { if (screen) syncTimer(); });
  window.addEventListener("resize", layOut);
  tessel.coarse.addEventListener("change", () => { layOut(); sync(); });
  // A new devicePixelRatio (another screen, or zoom) redraws at its pixels.
  const watchRatio = () => matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
    .addEventListener("change", () => { layOut(); watchRatio(); }, { once: true });
  watchRatio();

  performance.mark("tessel-controls");
  // The first frame waits for the faces the page started loading.
  await window.tesselFacesLoading;
  await document.fonts.ready;
  performance.mark("tessel-faces");
  sync();
  layOut();
  performance.mark("tessel-laid-out");
  sync();
  document.body.dataset.ready = "true";
  // For the page's own tests and measurements.
  const control = (name) => screen.controls.find((shown) => shown.name === name);
  window.tesselWindow = {
    layout,
    screen: () => JSON.parse(win.screen()),
    state: () => {
      screen = JSON.parse(win.screen());
      const list = control("scenario-list");
      return {
        buttons: ["one-button", "start-stop-button", "pause-button"].map((name) => control(name).text),
        strip: { text: control("status-line").text, problem: control("status-line").marked },
        rates: screen.controls.filter((shown) => shown.kind === "text-box")
          .map((rate) => ({ text: rate.text, visible: rate.visible, name: rate.label })),
        listText: list.picked >= 0 ? list.entries[list.picked][0] : "",
        names: screen.states.map((state) => state.name),
        speed: control("speed-list").picked,
        view: screen.view,
        longRun: control("long-run-box").checked,
        language: screen.language,
        languageChosen: screen.languageChosen,
        ticksRun: win.ticksRun(),
        jumps: win.jumps(),
      };
    },
    timerRunning: () => timer !== null,
  };
})().catch((error) => {
  // A browser without WebAssembly, or a core that failed to start: say so
  // where the form would stand, in the words the page was built with.
  const message = document.createElement("p");
  message.setAttribute("role", "alert");
  message.style.margin = "2em";
  message.textContent = document.getElementById("page").dataset.cannotStart
    .replace("{reason}", error.message || error);
  document.getElementById("form").replaceChildren(message);
  throw error;
});
