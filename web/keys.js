// Keys, named as the core's command table names them ("Ctrl+O", "Alt+V"),
// to the core, which says what each asks for; a rate box keeps the ones it
// takes as text.
"use strict";

(() => {
  const tessel = (window.tessel ??= {});

  // `page`: {win, sync(), commands, editorOpen()}.
  tessel.keys = (page) => {
    document.addEventListener("keydown", (event) => {
      // The rate editor's keys are its own: Enter confirms, Esc cancels.
      if (page.editorOpen()) return;
      const parts = [];
      if (event.ctrlKey || event.metaKey) parts.push("Ctrl");
      if (event.altKey) parts.push("Alt");
      if (event.code.startsWith("Numpad")) parts.push("Num");
      let key = event.key.length === 1 ? event.key.toUpperCase() : event.key;
      // Alt takes the letter the layout types; where Alt types another
      // character (a Mac's Option), the letter of the key's place.
      if (event.altKey && !/^[A-Z]$/.test(key) && event.code.startsWith("Key")) key = event.code.slice(3);
      parts.push(key === "Escape" ? "Esc" : key);
      const typing = event.target instanceof HTMLInputElement && event.target.type === "text";
      const todo = page.win.key(parts.join("+"), typing);
      if (!todo) return;
      event.preventDefault();
      if (todo !== "done") page.commands[todo]?.();
      page.sync();
    });
  };
})();
