// The window's own platform: its file dialogs, files dropped on it, the
// pictures it saves and the clipboard.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QUrl>

#include "app/chain_files.h"
#include "app/form_view.h"

namespace tessel {
namespace {

QString qText(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

void FormView::openChainFiles(const QStringList& paths) {
  std::vector<Document> documents;
  for (const QString& path : paths) documents.push_back(readChainDocument(path));
  // opened is read in step with `paths`: opened[i] says whether the document from paths[i] was
  // opened.
  const std::vector<bool> opened = session_.openDocuments(documents);
  for (std::size_t i = 0; i < opened.size(); ++i) {
    // Only an opened file's folder is remembered for the next dialog.
    if (opened[i]) rememberChainFolder(paths[static_cast<qsizetype>(i)]);
  }
  syncWidgets();
}

bool FormView::saveChainAs(const QString& path) {
  // When the session has no chain to save, nothing is written and false comes back.
  const std::optional<Session::ChainToSave> chain = session_.chainToSave();
  bool saved = false;
  if (chain) {
    const QString file = qText(withChainExtension(path.toStdString()));
    // writeChainDocument gives a problem text on failure and nothing on success; the session is
    // told either way, and the folder is remembered only on success.
    if (const std::optional<QString> problem = writeChainDocument(file, chain->document)) {
      session_.chainNotSaved(file.toStdString(), problem->toStdString());
    } else {
      rememberChainFolder(path);
      session_.chainSaved(file.toStdString());
      saved = true;
    }
  }
  syncWidgets();
  return saved;
}

void FormView::askToOpen() {
  // ";;" separates the dialog's file filters.
  const QStringList paths = QFileDialog::getOpenFileNames(
      this, qText(uiText(UiText::OpenTitle)), chainFolder(),
      qText(uiText(UiText::ChainFiles)) + QStringLiteral(";;") + qText(uiText(UiText::AllFiles)));
  if (!paths.isEmpty()) openChainFiles(paths);
}

void FormView::askToSave() {
  // A non-empty TESSEL_DEMO_SAVE_PATH takes the dialog's place and is used as the path directly.
  QString path = qEnvironmentVariable("TESSEL_DEMO_SAVE_PATH");
  if (path.isEmpty()) {
    path = QFileDialog::getSaveFileName(this, qText(uiText(UiText::SaveTitle)),
                                        QDir(chainFolder()).filePath(qText(session_.saveName())),
                                        qText(uiText(UiText::ChainFiles)));
  }
  // An empty path means the dialog was cancelled, and nothing is saved.
  if (!path.isEmpty()) saveChainAs(path);
}

void FormView::askToSavePicture() {
  const QString path = QFileDialog::getSaveFileName(
      this, qText(uiText(UiText::PictureTitle)),
      QDir(chainFolder()).filePath(qText(session_.pictureName())),
      qText(uiText(UiText::PngFiles)) + QStringLiteral(";;") + qText(uiText(UiText::SvgFiles)));
  if (!path.isEmpty()) savePicture(path);
}

bool FormView::savePicture(const QString& path) {
  // The window as it stands, drawn by the same painting as on screen: on
  // an image, or as SVG with its texts as text.
  bool saved = false;
  // The suffix is compared case-insensitively, so "a.SVG" is written as SVG; any other suffix, or
  // none, gives a PNG.
  if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
    QSvgGenerator svg;
    svg.setFileName(path);
    // Size and view box are both the window's own, so one SVG unit is one window pixel.
    svg.setSize(size());
    svg.setViewBox(rect());
    svg.setTitle(windowTitle());
    // As many dots an inch as the screen's logical pixels, so that SVG readers
    // draw it at the window's size.
    svg.setResolution(96);
    QPainter painter;
    saved = painter.begin(&svg);
    if (saved) {
      render(&painter);
      // Success needs the painter to finish and the file to exist with some bytes in it.
      saved = painter.end() && QFileInfo(path).size() > 0;
    }
  } else {
    // grab renders the window into a pixmap, saved as PNG whatever the path's suffix.
    saved = grab().save(path, "PNG");
  }
  if (saved) {
    session_.pictureSaved(path.toStdString());
  } else {
    session_.pictureNotSaved(path.toStdString());
  }
  syncWidgets();
  return saved;
}

void FormView::copyPicture() {
  QApplication::clipboard()->setImage(grab().toImage());
  // The session is told the copy succeeded without checking the clipboard.
  session_.pictureCopied(true);
  syncWidgets();
}

void FormView::copyLink() {
  // With no link from the session nothing is copied, but the widgets are still synced.
  if (const std::optional<std::string> link = session_.lessonLink()) {
    QApplication::clipboard()->setText(qText(*link));
    session_.linkCopied(true, *link);
  }
  syncWidgets();
}

void FormView::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      // One local file is enough to accept the drag; without any the drag is ignored and no drop
      // follows.
      event->acceptProposedAction();
      return;
    }
  }
}

void FormView::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Only local files are kept from what was dropped.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  event->acceptProposedAction();
  openChainFiles(paths);
}

}  // namespace tessel
