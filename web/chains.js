// What only the page can do: chains opened from files (the picker, or
// dropped), saved as a download and shared as a lesson link; pictures of the
// window saved and copied; full screen; a list's focus. The core words every
// message and makes the link and the picture; these are the commands it
// hands back by name.
"use strict";

(() => {
  const tessel = (window.tessel ??= {});

  // `page`: {win, layout, sync(), smallestShare}. The page's own commands,
  // by the names the core's command table gives them.
  tessel.pageCommands = (page) => {
    const { win, layout } = page;
    const form = document.getElementById("form");
    const filePicker = document.getElementById("open-files");

    async function openFiles(files) {
      const names = [];
      const contents = [];
      const problems = [];
      for (const file of files) {
        names.push(file.name);
        try {
          // One byte past the limit is enough to know the file is too large.
          contents.push(new Uint8Array(await file.slice(0, layout.mostChainFileBytes + 1).arrayBuffer()));
          problems.push("");
        } catch (error) {
          contents.push(new Uint8Array());
          problems.push(error.message || String(error));
        }
      }
      win.openFiles(names, contents, problems);
      page.sync();
    }
    filePicker.addEventListener("change", async () => {
      await openFiles([...filePicker.files]);
      filePicker.value = "";
    });

    const download = (blob, name) => {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };

    function saveChain() {
      const chain = JSON.parse(win.save());
      if (chain) {
        download(new Blob([chain.document], { type: "application/x-tessel-chain" }), chain.fileName);
        win.saved(chain.fileName);
      }
      page.sync();
    }

    async function shareLink() {
      const link = win.lessonLink();
      if (link) {
        document.body.dataset.shareLink = link;
        let copied = true;
        try { await navigator.clipboard.writeText(link); } catch { copied = false; }
        win.linkCopied(copied, link);
      }
      page.sync();
    }

    // The window's picture, as the core draws it, at twice the design's size.
    const picture = () => {
      const { form: [, , width, height], operations } = JSON.parse(win.picture());
      const canvas = document.createElement("canvas");
      const painter = window.tesselCanvas(canvas, [0, 0, width, height], page.smallestShare);
      canvas.width = width * 2;
      canvas.height = height * 2;
      painter.paint({ operations, region: [[0, 0, width, height]] });
      return new Promise((resolve) => canvas.toBlob(resolve, "image/png"));
    };

    async function savePicture() {
      const name = win.pictureName();
      download(await picture(), name);
      document.body.dataset.pictureSaved = name;
      win.pictureSaved(name);
      page.sync();
    }

    async function copyPicture() {
      let copied = true;
      try {
        await navigator.clipboard.write([new ClipboardItem({ "image/png": picture() })]);
      } catch {
        copied = false;
      }
      win.pictureCopied(copied);
      document.body.dataset.pictureCopied = copied;
      page.sync();
    }

    function toggleFullScreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen?.().catch(() => {});
    }

    // Files dropped anywhere on the page open as chains; the browser would
    // otherwise leave the page to show them.
    document.addEventListener("dragover", (event) => {
      if (![...event.dataTransfer.types].includes("Files")) return;
      event.preventDefault();
      form.classList.add("dropping");
    });
    document.addEventListener("dragleave", (event) => {
      if (event.relatedTarget === null) form.classList.remove("dropping");
    });
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      form.classList.remove("dropping");
      if (event.dataTransfer.files.length) openFiles([...event.dataTransfer.files]);
    });

    const focus = (name) => () => document.getElementById(name).focus();
    return {
      "open": () => filePicker.click(),
      "save": saveChain,
      "share": shareLink,
      "save-picture": savePicture,
      "copy-picture": copyPicture,
      "full-screen": toggleFullScreen,
      "choose-scenario": focus("scenario-list"),
      "choose-view": focus("view-list"),
      "choose-speed": focus("speed-list"),
      "choose-language": focus("language-list"),
    };
  };
})();
