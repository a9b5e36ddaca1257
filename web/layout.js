// The form on the page: the surface the page gives the core (its room, its
// scale, a finger or a mouse), the form scaled into that room in the
// arrangement the core picks for it, the targets a finger needs, and the
// captions measured in the page's fonts for the strip the core lays out.
"use strict";

(() => {
  const tessel = (window.tessel ??= {});
  const coarse = matchMedia("(pointer: coarse)");
  tessel.coarse = coarse;

  // The room the page gives the form, and how it points.
  tessel.surface = (scale = 1) => ({
    width: document.documentElement.clientWidth,
    height: window.innerHeight,
    scale,
    coarse: coarse.matches,
  });

  // A list whose widest entry does not fit its closed box shows its entries
  // smaller, a pixel at a time, as far as the core allows (its font's size
  // at `pixels`; the browser's arrow takes about 20 pixels of the box).
  tessel.fitList = (list, pixels, smallestShare) => {
    const style = getComputedStyle(list);
    const room = list.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 20;
    const measure = document.createElement("canvas").getContext("2d");
    let size = pixels;
    for (;;) {
      measure.font = `${style.fontStyle} ${style.fontWeight} ${size}px ${style.fontFamily}`;
      const widest = Math.max(0, ...[...list.options].map((option) => measure.measureText(option.text).width));
      if (widest <= room || size - 1 < pixels * smallestShare) break;
      size -= 1;
    }
    list.style.fontSize = `${size}px`;
  };

  // What the strip's captions need in the page's fonts, in design pixels:
  // the speed label, the long-run box, the view list's widest entry.
  tessel.captionWidths = () => {
    const needs = (id) => {
      const at = document.getElementById(id);
      const width = at.style.width;
      at.style.width = "max-content";
      const needed = at.offsetWidth + 2;
      at.style.width = width;
      return needed;
    };
    return [needs("speed-label"), needs("long-run-box"), needs("view-list")];
  };

  // Under a finger every target is at least as large as the core asks, on
  // the screen: buttons and labels reach out around themselves (page.css),
  // and the lists grow about their middles. How far the lists then reach
  // below the form, in design pixels.
  const fitFingers = (form, formHeight, scale, fingerTarget) => {
    const finger = coarse.matches ? fingerTarget / scale : 0;
    form.style.setProperty("--finger", `${finger}px`);
    let below = 0;
    for (const list of form.querySelectorAll("select")) {
      if (list.hidden) continue;
      const height = parseFloat(list.style.height);
      const grow = Math.max(0, finger - height);
      const top = parseFloat(list.style.top);
      const up = Math.min(grow / 2, top);  // never above the form
      Object.assign(list.style, { minHeight: grow ? `${finger}px` : "", marginTop: up ? `${-up}px` : "" });
      below = Math.max(below, top - up + height + grow - formHeight);
    }
    return below;
  };

  // Scales the form into the page: stacked, it takes the page's width and
  // the page scrolls down through it; otherwise it takes the largest
  // uniform scale at which it fits above the tools, the two centred
  // together. Returns the scale.
  tessel.placeForm = (screen, layout) => {
    const form = document.getElementById("form");
    const tools = document.getElementById("tools");
    const page = document.getElementById("page");
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    const [, , formWidth, formHeight] = screen.form;
    const toolsHeight = tools.offsetHeight;
    // A list grown for a finger may stand out under the form: room for it
    // too, at the scale it leaves.
    let below = 0;
    let scale = 1;
    for (let pass = 0, last = 0; pass < 8; ++pass, last = scale) {
      scale = Math.max(0.05, screen.stacked ? width / formWidth
        : Math.min(width / formWidth, (height - toolsHeight - Math.ceil(below)) / formHeight));
      below = fitFingers(form, formHeight, scale, layout.fingerTarget) * scale;
      if (Math.abs(scale - last) < 1e-4) break;
    }
    const left = Math.floor((width - formWidth * scale) / 2);
    const top = Math.max(0, Math.floor((height - formHeight * scale - below - toolsHeight) / 2));
    Object.assign(form.style, {
      width: `${formWidth}px`, height: `${formHeight}px`,
      transform: `translate(${left}px, ${top}px) scale(${scale})`,
    });
    const toolsTop = top + Math.ceil(formHeight * scale + below);
    tools.style.top = `${toolsTop}px`;
    page.style.height = screen.stacked ? `${toolsTop + toolsHeight}px` : "";
    return scale;
  };

  // A design point of the arrangement under a pointer.
  tessel.designPoint = (event, scale) => {
    const bounds = document.getElementById("form").getBoundingClientRect();
    return [(event.clientX - bounds.left) / scale, (event.clientY - bounds.top) / scale];
  };
})();
