// The editors the core asks for when the user points: the name editor over
// a state's name (a double click, or two taps), and, under a finger, the
// larger rate editor at the top of the screen, clear of the on-screen
// keyboard: the transition's name, its rate in a field the keyboard types
// numbers into, OK and Cancel. The pointer goes to the core in the
// arrangement's design pixels; the core says what to open.
"use strict";

(() => {
  const tessel = (window.tessel ??= {});

  // `page`: {win, scale(), sync(), paint()}.
  tessel.editors = (page) => {
    const form = document.getElementById("form");
    const canvas = document.getElementById("drawing");
    const rateEditor = document.getElementById("rate-editor");
    const rateField = document.getElementById("rate-editor-field");

    function editName(request) {
      const [left, top, width, height] = request.box;
      const editor = form.appendChild(document.createElement("input"));
      Object.assign(editor.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`,
        height: `${height}px`, font: tessel.cssFont(request.font) });
      Object.assign(editor, { className: "name-editor", value: request.text, maxLength: request.longest });
      editor.setAttribute("aria-label", request.label);
      page.paint();
      let done = false;
      const finish = (keep) => {
        if (done) return;
        done = true;
        page.win.finishRename(keep, editor.value);
        editor.remove();
        form.focus();
        page.sync();
      };
      editor.addEventListener("keydown", (event) => {
        if (event.key !== "Enter" && event.key !== "Escape") return;
        finish(event.key === "Enter");
        event.preventDefault();
        event.stopPropagation();
      });
      editor.addEventListener("blur", () => finish(true));
      editor.focus();
      editor.select();
    }

    const keepClearOfKeyboard = () => {
      const seen = window.visualViewport;
      if (seen) rateEditor.style.top = `${seen.offsetTop + 8}px`;
    };
    window.visualViewport?.addEventListener("resize", keepClearOfKeyboard);
    window.visualViewport?.addEventListener("scroll", keepClearOfKeyboard);

    function editRate(request) {
      rateEditor.querySelector("label").textContent = request.label;
      rateField.value = request.text;
      rateEditor.dataset.box = request.rateBox;
      rateEditor.returnValue = "";
      keepClearOfKeyboard();
      rateEditor.showModal();
      rateField.select();
    }
    rateEditor.addEventListener("close", () => {
      if (rateEditor.returnValue === "ok") page.win.typeRate(Number(rateEditor.dataset.box), rateField.value);
      page.sync();
    });

    // The pointer, in the arrangement's design pixels; what the core asks for.
    const point = (event, action) => {
      if (form.querySelector(".name-editor")) return;
      const [x, y] = tessel.designPoint(event, page.scale());
      const request = JSON.parse(page.win.point(JSON.stringify({
        action, kind: event.pointerType === "touch" ? "finger" : "mouse", x, y, ms: event.timeStamp,
      })));
      if (request?.kind === "name-editor") editName(request);
      if (request?.kind === "rate-editor") editRate(request);
      page.sync();
    };
    canvas.addEventListener("dblclick", (event) => point(event, "double-click"));
    // A finger's taps: the core tells two taps from one, and a tap on a rate
    // box from one elsewhere. The page does not zoom on two taps.
    canvas.addEventListener("pointerup", (event) => {
      if (event.pointerType === "touch") point(event, "release");
    });

    return { editorOpen: () => rateEditor.open };
  };
})();
