/*
 * Builds the inline rename field over a state's oval and reports the end of an edit exactly once
 * through finished: Enter or losing focus report keep, Esc reports drop. Enter makes Qt emit
 * returnPressed and then editingFinished, so done_ swallows the second report.
 */
#include "app/name_editor.h"

#include <QKeyEvent>

#include "window/commands.h"

namespace tessel {

NameEditor::NameEditor(QWidget* window, const QString& name, const QRect& box, const QFont& font,
                       int longest)
    : QLineEdit(name, window) {
  setAlignment(Qt::AlignCenter);
  setFont(font);
  if (longest > 0) setMaxLength(longest);
  setGeometry(box);
  selectAll();
  connect(this, &QLineEdit::returnPressed, this, [this] { finish(true); });
  connect(this, &QLineEdit::editingFinished, this, [this] { finish(true); });
}

bool NameEditor::event(QEvent* event) {
  // Esc is accepted already at ShortcutOverride so no window shortcut claims it, but the edit ends
  // only at the KeyPress that follows, so finish runs once.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      event->accept();
      if (event->type() == QEvent::KeyPress) finish(false);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void NameEditor::finish(bool keep) {
  if (done_) return;
  done_ = true;
  emit finished(keep);
}

}  // namespace tessel
