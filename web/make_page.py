#!/usr/bin/env python3
"""Writes the page twice from its sources: index.html beside tessel-core.js
and tessel-core.wasm, for a web server; and tessel-demo.html, one file with
the core, the view, the style and the fonts inside, that opens from file://
(where a page cannot load a separate .wasm).
"""
import argparse
import base64
import hashlib
import html
import json
import pathlib
import re
import shutil

FACES = [("Regular", "normal", "normal"), ("Bold", "bold", "normal"), ("Italic", "normal", "italic")]


def font_faces(fonts: pathlib.Path) -> str:
    rules = []
    for face, weight, style in FACES:
        data = base64.b64encode((fonts / f"LiberationSansNarrow-{face}.woff2").read_bytes())
        rules.append(
            '@font-face { font-family: "Liberation Sans Narrow"; '
            f"font-weight: {weight}; font-style: {style}; font-display: block; "
            f'src: url(data:font/woff2;base64,{data.decode()}) format("woff2"); }}')
    return "\n".join(rules)


FACE = '"Liberation Sans Narrow", "Arial Narrow", sans-serif'
# The page's scripts, in the order they join into one: each adds its part
# to the page's `tessel` object, and start.js starts the page with them.
SCRIPTS = ["canvas", "words", "controls", "layout", "editors", "chains", "keys", "start"]


def number(value: float) -> str:
    return str(int(value)) if float(value).is_integer() else repr(value)


def style(box: list, font: dict = None) -> str:
    """A control's place on the form, and its font, in design pixels."""
    left, top, width, height = (number(v) for v in box)
    css = f"left: {left}px; top: {top}px; width: {width}px; height: {height}px;"
    if font:
        css += f" font: {css_font(font)};"
    return html.escape(css, quote=True)


def css_font(font: dict) -> str:
    return (f"{'italic ' if font['italic'] else ''}{'bold ' if font['weight'] >= 700 else ''}"
            f"{number(font['pixels'])}px {FACE}")


def underlined(caption: str, at: int) -> str:
    """A caption, escaped, with the letter Alt takes with it underlined."""
    if at < 0 or at >= len(caption):
        return html.escape(caption)
    return html.escape(caption[:at]) + "<u>" + html.escape(caption[at]) + "</u>" + html.escape(caption[at + 1:])


def attributes(control: dict) -> str:
    """What every control's element carries: its name, place, words for a
    screen reader, and state, as the page's script keeps them after."""
    made = f'id="{control["name"]}" data-control="{control["name"]}"'
    if control["box"]:
        made += f' style="{style(control["box"], control["font"])}"'
    for name, attribute in (("title", "title"), ("keys", "aria-keyshortcuts")):
        if control[name]:
            made += f' {attribute}="{html.escape(control[name], quote=True)}"'
    if not control["visible"]:
        made += " hidden"
    return made


def options(control: dict) -> str:
    return "".join(
        f'<option value="{html.escape(value, quote=True)}"{" selected" if i == control["picked"] else ""}>'
        f"{html.escape(text)}</option>" for i, (text, _note, value) in enumerate(control["entries"]))


def element(control: dict, following: dict = None) -> str:
    """A control's element as the page opens, from the opening screen; a
    label names the control that follows it."""
    kind, label = control["kind"], html.escape(control["label"], quote=True)
    if kind == "text-box":
        return (f'<input class="rate" type="text" spellcheck="false" autocomplete="off" '
                f'aria-label="{label}" value="{html.escape(control["text"], quote=True)}" {attributes(control)}>')
    if kind == "list":
        # A list on the form is named by its label; one among the tools by
        # the caption beside it.
        select = f'<select aria-label="{label}" {attributes(control)}>{options(control)}</select>'
        if control["box"]:
            return select
        return (f'<label class="tool-list"><span>{underlined(control["text"], control["at"])}</span> '
                f"{select}</label>")
    if kind == "button":
        return f'<button type="button" {attributes(control)}>{underlined(control["text"], control["at"])}</button>'
    if kind == "check-box":
        return (f'<label {attributes(control)}><input type="checkbox" aria-label="{label}"'
                f'{" checked" if control["checked"] else ""}> '
                f'<span>{underlined(control["text"], control["at"])}</span></label>')
    if kind == "label":
        return (f'<label class="caption" for="{following["name"]}" {attributes(control)}>'
                f'<span>{underlined(control["text"], control["at"])}</span></label>')
    # The strip's message, read as it changes.
    return f'<div role="status" aria-live="polite" {attributes(control)}><span>{html.escape(control["text"])}</span></div>'


def fill_page(page: str, data: dict) -> str:
    """Fills the page's places from the core's data:
    {{controls}}, {{tools}}  the form's controls and the tools under it, as
                             the opening screen describes them;
    {{layoutJson}}           the page's constants, as JSON for its script;
    {{name}}, {{name.key}}   a text, escaped."""
    texts, layout, screen = data["texts"], data["layout"], data["screen"]

    def find(tree, path):
        for part in path:
            tree = tree[int(part)] if isinstance(tree, list) else tree[part]
        return tree

    def fill(match: re.Match) -> str:
        name = match.group(1)
        if name == "controls":
            placed = [c for c in screen["controls"] if c["box"]]
            return "\n    ".join(element(c, placed[i + 1] if i + 1 < len(placed) else None)
                                  for i, c in enumerate(placed))
        if name == "tools":
            return "\n    ".join(element(c) for c in screen["controls"] if not c["box"])
        if name == "layoutJson":
            # Data for the script; "<" never appears raw, so no "</script" can.
            return json.dumps(layout).replace("<", "\\u003c")
        return html.escape(find(texts, name.split(".")), quote=True)

    page = re.sub(r"\{\{([A-Za-z0-9_.:]+)\}\}", fill, page)
    return re.sub(r'<(\w+)([^>]*\bdata-(?:text|title|label|role)="[^"]*"[^>]*)>(</\1>)?',
                  lambda match: labelled(match, texts, find), page)


def labelled(match: re.Match, texts: dict, find) -> str:
    """An element labelled by its data- attributes, as words.js labels it
    again in another language: data-title, data-label (aria-label) and
    data-role (aria-roledescription) name a text for the attribute,
    data-text one for its content."""
    tag, attributes_, closing = match.group(1), match.group(2), match.group(3)
    keys = dict(re.findall(r'\bdata-(text|title|label|role)="([^"]*)"', attributes_))
    value = lambda kind: find(texts, keys[kind].split("."))
    for kind, attribute in (("title", "title"), ("label", "aria-label"), ("role", "aria-roledescription")):
        if kind in keys and value(kind):
            attributes_ += f' {attribute}="{html.escape(value(kind), quote=True)}"'
    content = html.escape(value("text")) if "text" in keys else ""
    return f"<{tag}{attributes_}>" + (content + closing if closing else "")


# What only the served page has: its web app manifest and icons, and the
# worker that lets it open without a network once it has been visited.
SERVED_HEAD = """<link rel="manifest" href="tessel-demo.webmanifest">
<link rel="apple-touch-icon" href="tessel-demo-192.png">
<meta name="theme-color" content="#efefef">"""
SERVED_REGISTRATION = """<script>
if ("serviceWorker" in navigator) {
  addEventListener("load", () => navigator.serviceWorker.register("service-worker.js").catch(() => {}));
}
</script>
"""
ICONS = ["tessel-demo.svg", "tessel-demo-192.png", "tessel-demo-512.png"]


def write_installable(args, texts: dict) -> None:
    """The manifest, the icons and the worker, beside index.html."""
    for icon in ICONS:
        shutil.copyfile(args.icons / icon, args.out / icon)
    icons = [{"src": ICONS[0], "sizes": "any", "type": "image/svg+xml"}]
    icons += [{"src": icon, "sizes": f"{size}x{size}", "type": "image/png"}
              for icon, size in zip(ICONS[1:], (192, 512))]
    manifest = {"name": texts["caption"], "short_name": texts["caption"],
                "description": texts["description"], "lang": texts["lang"], "start_url": "index.html",
                "scope": "./", "display": "standalone", "background_color": "#efefef",
                "theme_color": "#efefef", "icons": icons}
    (args.out / "tessel-demo.webmanifest").write_text(json.dumps(manifest, indent=1), encoding="utf-8")
    files = ["index.html", "tessel-core.js", "tessel-core.wasm", "tessel-demo.webmanifest", *ICONS]
    version = hashlib.sha256(b"".join((args.out / name).read_bytes() for name in files)).hexdigest()[:16]
    worker = (args.sources / "service-worker.js").read_text(encoding="utf-8")
    worker = worker.replace("/*VERSION*/", version).replace("/*FILES*/", json.dumps(files))
    (args.out / "service-worker.js").write_text(worker, encoding="utf-8")


def inline_script(text: str) -> str:
    # A script element ends at the first "</script" whatever the script says.
    if "</script" in text.lower():
        raise SystemExit("a script holds </script and cannot be inlined")
    return text


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=pathlib.Path, required=True)
    parser.add_argument("--data", type=pathlib.Path, required=True)
    parser.add_argument("--fonts", type=pathlib.Path, required=True)
    parser.add_argument("--core", type=pathlib.Path, required=True)
    parser.add_argument("--icons", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()

    page = fill_page((args.sources / "page.html").read_text(encoding="utf-8"),
                     json.loads(args.data.read_text(encoding="utf-8")))
    page = page.replace("/*FONTS*/", font_faces(args.fonts))
    data = json.loads(args.data.read_text(encoding="utf-8"))
    # The stacked arrangement's style, under the core's own rule for it.
    style_sheet = (args.sources / "page.css").read_text(encoding="utf-8")
    page = page.replace("/*STYLE*/", style_sheet.replace("/*STACKED*/", data["layout"]["stackedMedia"]))
    page = page.replace("/*SCRIPTS*/", "\n".join(
        inline_script((args.sources / f"{name}.js").read_text(encoding="utf-8")) for name in SCRIPTS))

    args.out.mkdir(parents=True, exist_ok=True)
    served = page.replace("<!--CORE-WASM-->\n", "")
    served = served.replace("<!--CORE-->", '<script src="tessel-core.js"></script>')
    served = served.replace("<!--SERVED-HEAD-->", SERVED_HEAD)
    served = served.replace("</body>", SERVED_REGISTRATION + "</body>")
    (args.out / "index.html").write_text(served, encoding="utf-8")
    for name in ("tessel-core.js", "tessel-core.wasm"):
        shutil.copyfile(args.core / name, args.out / name)
    write_installable(args, json.loads(args.data.read_text(encoding="utf-8"))["texts"])
    page = page.replace("<!--SERVED-HEAD-->\n", "")

    # The single file carries the WebAssembly as base64 in a data block that
    # no script engine parses; the page decodes and compiles it first thing.
    core = inline_script((args.core / "tessel-core.js").read_text(encoding="utf-8"))
    wasm = base64.b64encode((args.core / "tessel-core.wasm").read_bytes()).decode()
    single = page.replace(
        "<!--CORE-WASM-->",
        f'<script type="application/octet-stream" id="tessel-core-wasm">{wasm}</script>')
    single = single.replace("<!--CORE-->", f"<script>\n{core}\n</script>")
    (args.out / "tessel-demo.html").write_text(single, encoding="utf-8")


if __name__ == "__main__":
    main()
