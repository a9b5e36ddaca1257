#include "app/screenshot.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/form_view.h"
#include "toolkit/quoted_text.h"
#include "toolkit/text.h"

namespace tessel {
namespace {

// The SVG file beside a picture: its extension replaced, or added.
QString svgBeside(const QString& file) {
  const QFileInfo info(file);
  const QString base =
      info.suffix().isEmpty() ? file : file.left(file.size() - info.suffix().size() - 1);
  return base + QStringLiteral(".svg");
}

}  // namespace

int runScreenshot(const ScreenshotRequest& request, const QStringList& chainFiles) {
  Session session(FormView::sessionSetup(request.setup.seed));
  FormView view(session);
  view.load();
  // The count starts once the chain files are open, below.
  RunSetup setup = request.setup;
  setup.countTicks.reset();
  session.apply(setup, AtCount::Hold);
  view.openChainFiles(chainFiles);
  if (request.size.isValid()) view.resize(request.size);
  if (request.setup.countTicks || request.countSeconds > 0.0) {
    view.perform({Command::StartStop});
  }
  view.show();

  const auto save = [&] {
    bool saved = view.grab().save(request.file, "PNG");
    // Beside it the same picture as SVG, its texts as text, for a worksheet.
    if (saved) saved = view.savePicture(svgBeside(request.file));
    if (!saved) {
      const std::string problem = fill(uiText(UiText::PictureNotWritten),
                                       {{"file", quotedForDisplay(request.file.toStdString())}});
      std::fprintf(stderr, "tessel-demo: %s\n", problem.c_str());
    }
    QApplication::exit(saved ? 0 : 1);
  };
  if (request.setup.countTicks) {
    view.countTicks(*request.setup.countTicks, save);
  } else {
    QTimer::singleShot(static_cast<int>(request.countSeconds * 1000.0), &view, save);
  }
  return QApplication::exec();
}

}  // namespace tessel
