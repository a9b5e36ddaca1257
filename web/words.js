// The page's words that no control owns (the tables' headings, the page's
// description, the tools' name): each element names its text by data-
// attributes, as the page's build labelled it in English (make_page.py):
// data-title, data-label (its aria-label) and data-role (its
// aria-roledescription) an attribute's, data-text its content's.
"use strict";

(() => {
  const tessel = (window.tessel ??= {});

  tessel.words = (texts) => {
    const text = (path) => path.split(".").reduce((value, key) => value?.[key], texts);
    const each = (selector, write) => document.querySelectorAll(selector).forEach(write);
    document.documentElement.lang = texts.lang;
    document.querySelector('meta[name="description"]').content = texts.description;
    each("[data-title]", (at) => { at.title = text(at.dataset.title); });
    const attributes = { label: "aria-label", role: "aria-roledescription" };
    for (const [kind, attribute] of Object.entries(attributes)) {
      each(`[data-${kind}]`, (at) => at.setAttribute(attribute, text(at.dataset[kind])));
    }
    each("[data-text]", (at) => { at.textContent = text(at.dataset.text); });
    document.getElementById("form").dataset.nameEditor = texts.nameEditor;
  };
})();
