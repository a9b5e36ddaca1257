// The screen the core describes, on the page's elements: each control on
// the element its build made for it (id = the control's name), in one loop
// by kind; and the tables a screen reader reads, from the screen's states
// and views. Nothing here decides what a control shows.
"use strict";

(() => {
  const tessel = (window.tessel ??= {});
  const FACE = '"Liberation Sans Narrow", "Arial Narrow", sans-serif';

  tessel.cssFont = (font) =>
    `${font.italic ? "italic " : ""}${font.weight >= 700 ? "bold " : ""}${font.pixels}px ${FACE}`;

  // A caption with the letter Alt takes with it underlined.
  tessel.underline = (target, caption, at) => {
    const letter = document.createElement("u");
    letter.textContent = caption[at] ?? "";
    target.replaceChildren(caption.slice(0, Math.max(at, 0)), at < 0 ? "" : letter,
      at < 0 ? "" : caption.slice(at + 1));
  };

  const setAttribute = (element, name, value) => {
    if (value) {
      if (element.getAttribute(name) !== value) element.setAttribute(name, value);
    } else if (element.hasAttribute(name)) {
      element.removeAttribute(name);
    }
  };

  const showList = (list, control, before) => {
    if (JSON.stringify(control.entries) !== JSON.stringify(before?.entries)) {
      list.replaceChildren(...control.entries.map(([text, note, value]) =>
        Object.assign(new Option(text, value), note ? { title: note } : {})));
      list.dataset.refit = "1";
    }
    if (list.selectedIndex !== control.picked) list.selectedIndex = control.picked;
  };

  const showOne = (control, before) => {
    const element = document.getElementById(control.name);
    if (!element) return;
    if (control.box && JSON.stringify(control.box) !== JSON.stringify(before?.box)) {
      const [left, top, width, height] = control.box;
      Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`,
        height: `${height}px`, font: tessel.cssFont(control.font) });
    }
    element.hidden = !control.visible;
    // The words and keys go on the element a screen reader reads.
    const named = control.kind === "check-box" ? element.querySelector("input") : element;
    setAttribute(element, "title", control.title);
    setAttribute(named, "aria-keyshortcuts", control.keys);
    if (control.kind !== "button" && control.kind !== "label" && control.kind !== "status") {
      setAttribute(named, "aria-label", control.label);
    }
    setAttribute(named, "aria-description", control.description);
    if ("disabled" in named) named.disabled = !control.enabled;
    const caption = element.closest("label.tool-list")?.querySelector("span") ??
      (control.kind === "check-box" || control.kind === "label" ? element.querySelector("span") : element);
    switch (control.kind) {
      case "text-box":
        if (element.value !== control.text) element.value = control.text;
        element.classList.toggle("marked", control.marked);
        element.setAttribute("aria-invalid", control.marked ? "true" : "false");
        break;
      case "list":
        showList(element, control, before);
        if (control.text && caption !== element) tessel.underline(caption, control.text, control.at);
        break;
      case "check-box":
        named.checked = control.checked;
        tessel.underline(caption, control.text, control.at);
        break;
      case "status":
        element.firstElementChild.textContent = control.text;
        element.classList.toggle("problem", control.marked);
        break;
      default:
        tessel.underline(caption, control.text, control.at);
    }
  };

  const shown = new Map();  // each control as last shown, by name

  // Shows every control as the screen describes it; only what changed is
  // written to its element. Returns whether a list's entries changed, which
  // the layout fits anew.
  tessel.showControls = (screen) => {
    for (const control of screen.controls) {
      const now = JSON.stringify(control);
      const before = shown.get(control.name);
      if (before === now) continue;
      shown.set(control.name, now);
      showOne(control, before ? JSON.parse(before) : null);
    }
  };

  // A table's head or body with the texts given, row by row: a head's
  // cells head their columns, a body row's first cell heads its row (a row
  // of one cell is a plain sentence).
  const showRows = (section, rows) => {
    const inHead = section.tagName === "THEAD";
    while (section.rows.length > rows.length) section.deleteRow(-1);
    rows.forEach((texts, index) => {
      const row = section.rows[index] ?? section.insertRow();
      if (row.cells.length !== texts.length) {
        row.replaceChildren(...texts.map((_, i) => {
          const heads = inHead || (i === 0 && texts.length > 1);
          const cell = document.createElement(heads ? "th" : "td");
          if (heads) cell.scope = inHead ? "col" : "row";
          return cell;
        }));
      }
      texts.forEach((text, i) => {
        if (row.cells[i].textContent !== text) row.cells[i].textContent = text;
      });
    });
  };

  // What a screen reader finds beside the drawing: the counts, the
  // Chances and the History.
  tessel.showTables = (screen) => {
    const part = (selector) => document.querySelector(selector);
    showRows(part("#counts tbody"), screen.states.map((state) =>
      [state.colour, state.name, state.visits, state.share, state.longRun]));
    const { head, rows, problem } = screen.chances;
    showRows(part("#chances thead"), head.length ? [head] : []);
    showRows(part("#chances tbody"), problem ? [[problem]] : rows);
    const history = part("#history p");
    if (history.textContent !== screen.history) history.textContent = screen.history;
    history.parentElement.hidden = !screen.history;
  };
})();
