/*
 * Builds one Qt widget for each control of a screen and keeps each in step with that control's
 * description. The constructor calls make for every control in screen order. make picks the widget
 * class by kind, wires its signals to the Input callbacks and files it in widgets_; a label made
 * just before becomes the new widget's buddy. show passes each control to showOne, which compares
 * it with the Shown snapshot from the last call and writes only what differs, and rescale clears
 * those snapshots so everything is placed again. captionWidths measures the strip's captions in
 * the design font.
 */
#include "app/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <algorithm>

#include "app/form_painter.h"

namespace tessel {
namespace {

// The status line's text is fitted to at most this many lines by showStatus.
constexpr int kStatusLines = 2;
// A list's arrow and frame take about this much beside its entry.
constexpr int kListChrome = 26;

// QString::fromStdString reads the bytes as UTF-8.
QString qText(const std::string& text) {
  return QString::fromStdString(text);
}

// The text with the letter at `at` (a byte offset) marked as Qt marks a
// mnemonic, and each ampersand of the text doubled.
QString marked(const std::string& text, std::size_t at) {
  // Example: "Run & Go" with at 0 gives "&Run && Go". If at is not below the text's size, as with
  // std::string::npos, no letter gets a mark and only the ampersands are doubled.
  std::string made;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == at) made += '&';
    if (text[i] == '&') made += '&';
    made += text[i];
  }
  return qText(made);
}

QString rateBoxStyle(bool markedBox, const FormScale& scale) {
  // A marked box keeps its text and gains a red frame and a pale red ground.
  return markedBox ? QStringLiteral(
                         "QLineEdit { background: rgb(255, 205, 205); color: black; "
                         "border: %1px solid rgb(220, 0, 0); padding: 0px; }")
                         .arg(scale.length(2))
                   : QStringLiteral(
                         "QLineEdit { background: rgb(192, 192, 192); color: black; "
                         "border: %1px solid rgb(128, 128, 128); padding: 0px; }")
                         .arg(scale.length(1));
}

// Shows a rate box's text from its first non-blank character, as far as it
// fits, once editing ends: a text typed longer than the box then reads from
// its beginning instead of its end. The texts the window writes itself keep
// the line edit's own scrolling, which shows a number's digits whole and lets
// its leading blank scroll out of sight.
void showBeginning(QLineEdit* box) {
  const QString text = box->text();
  // Counts leading whitespace: for "  12", first is 2.
  qsizetype first = 0;
  while (first < text.size() && text.at(first).isSpace()) ++first;
  // With the cursor at the end first, moving it back to `first` makes the edit scroll the least it
  // must, which leaves that character at the box's left edge.
  box->end(false);
  box->setCursorPosition(static_cast<int>(first));
}

void showToolTip(QWidget* widget, const std::string& text) {
  // A tooltip that looks like markup would be read as markup: such a one
  // goes in escaped.
  const QString tip = Qt::mightBeRichText(qText(text)) ? toolTipHtml(text) : qText(text);
  // The comparison is with the text as it would be set, escaped or not, so an unchanged tooltip is
  // not written again on every show.
  if (widget->toolTip() != tip) widget->setToolTip(tip);
}

// Shows a list's entries smaller where the widest does not fit its box.
void fitEntries(QComboBox* list, const FontSpec& font, double scale) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  QStyleOptionComboBox option;
  option.initFrom(list);
  // The width available to an entry is the style's edit-field rectangle inside the combo box's
  // arrow and frame, not the whole widget.
  const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, list);
  list->setFont(fittedListFont(fontFor(font, scale), entries, field.width()));
}

void showEntries(QComboBox* list, const Control& control, bool rebuilt) {
  // The list is rebuilt only when the entry texts differ from the control's, or when the caller
  // forces it, for example because entries compare unequal in their notes alone.
  bool same = list->count() == static_cast<int>(control.entries.size());
  for (int i = 0; same && i < list->count(); ++i) {
    same = list->itemText(i) == qText(control.entries[static_cast<std::size_t>(i)].text);
  }
  // While the blocker lives, clear, addItem and setCurrentIndex raise no signals from the list.
  const QSignalBlocker blocker(list);
  if (!same || rebuilt) {
    list->clear();
    for (const ListEntry& entry : control.entries) {
      list->addItem(qText(entry.text));
      // An opened chain's note is its entry's tooltip.
      if (!entry.note.empty()) {
        list->setItemData(list->count() - 1, qText(entry.note), Qt::ToolTipRole);
      }
    }
  }
  if (list->currentIndex() != control.picked) list->setCurrentIndex(control.picked);
}

void showStatus(QLabel* line, const Control& control) {
  bool elided = false;
  line->setText(fitToLines(qText(control.text), line->font(), line->contentsRect().width(),
                           kStatusLines, elided));
  // A marked message is drawn in dark red and any other in dark grey, changed on a copy of the
  // palette and set back.
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, control.marked ? QColor(180, 0, 0) : QColor(70, 70, 70));
  line->setPalette(palette);
}

}  // namespace

QString toolTipHtml(const std::string& text) {
  // Each line becomes its own escaped paragraph: "a<b\nc" gives "<p>a&lt;b</p><p>c</p>", and an
  // empty text gives one empty paragraph.
  QString html;
  for (const QString& line : qText(text).split(QLatin1Char('\n'))) {
    html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
  }
  return html;
}

ControlWidgets::ControlWidgets(QWidget& window, const Screen& screen, Input input)
    : input_(std::move(input)) {
  for (const Control& control : screen.controls) make(window, control);
}

void ControlWidgets::make(QWidget& window, const Control& control) {
  const ControlId id = control.id;
  QWidget* made = nullptr;
  switch (control.kind) {
    case ControlKind::TextBox: {
      auto* box = new QLineEdit(&window);
      box->setAlignment(Qt::AlignCenter);
      // A text box that rateBoxOf does not know reports its typing as box 0.
      const int index = rateBoxOf(id).value_or(0);
      // textEdited fires only for the user's own edits, not for setText, so the text showOne
      // writes does not come back as typing.
      QObject::connect(box, &QLineEdit::textEdited, box, [this, index](const QString& text) {
        input_.typed(index, text.toStdString());
      });
      QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        // Return also ends editing while the box keeps the focus; only when the focus has left is
        // the view moved to the text's start.
        if (!box->hasFocus()) showBeginning(box);
      });
      made = box;
      break;
    }
    case ControlKind::List: {
      auto* list = new QComboBox(&window);
      // activated fires only on the user's choice, so showEntries setting the index is not
      // reported back.
      QObject::connect(list, &QComboBox::activated, list,
                       [this, id](int index) { input_.picked(id, index); });
      // A label that names the list carries its letter; otherwise a key of
      // its own takes the focus to it.
      if (control.letter != 0 && naming_ == nullptr) {
        // The shortcut is made without a key; showOne gives it Alt and the control's letter, and
        // its slot in letters_ is what marks this list for that.
        auto* key = new QShortcut(&window);
        QObject::connect(key, &QShortcut::activated, list,
                         [list] { list->setFocus(Qt::ShortcutFocusReason); });
        letters_.at(static_cast<std::size_t>(id)) = key;
      }
      made = list;
      break;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(&window);
      QObject::connect(button, &QPushButton::clicked, button, [this, id] { input_.pressed(id); });
      made = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(&window);
      box->setAutoFillBackground(true);
      QObject::connect(box, &QCheckBox::clicked, box, [this, id] { input_.pressed(id); });
      made = box;
      break;
    }
    case ControlKind::Label:
    case ControlKind::Status: {
      auto* label = new QLabel(&window);
      // Plain text always: a message may quote whatever was typed into a rate box.
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(control.kind == ControlKind::Label ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
      label->setAutoFillBackground(true);
      made = label;
      break;
    }
  }
  // The object name comes from controlName, so each widget can be found by its control.
  made->setObjectName(QString::fromLatin1(controlName(id)));
  widgets_.at(static_cast<std::size_t>(id)) = made;
  // A label names the control after it.
  if (naming_ != nullptr) naming_->setBuddy(made);
  // Any widget but a label clears naming_, so a label names only the control made right after it.
  naming_ = control.kind == ControlKind::Label ? static_cast<QLabel*>(made) : nullptr;
}

void ControlWidgets::show(const Screen& screen, const FormScale& scale) {
  for (const Control& control : screen.controls) showOne(control, scale);
}

void ControlWidgets::showOne(const Control& control, const FormScale& scale) {
  QWidget* widget = this->widget(control.id);
  // A control with no widget is skipped.
  if (widget == nullptr) return;
  Shown& before = shown_.at(static_cast<std::size_t>(control.id));
  // was is null on the first show and after rescale, which makes every change-dependent step below
  // run.
  const Control* was = before.valid ? &before.control : nullptr;
  bool placed = false;
  if (control.box) {
    const PixelRect& box = *control.box;
    const QRect geometry = scale.map(QRectF(box.left, box.top, box.width, box.height));
    // Geometry and font are written together, only when the mapped rectangle moved or resized or
    // nothing was shown before; placed then forces the size-dependent styling further down.
    if (!before.valid || geometry != before.geometry) {
      widget->setGeometry(geometry);
      widget->setFont(fontFor(control.font, scale.factor()));
      before.geometry = geometry;
      placed = true;
    }
  }
  // isVisibleTo the parent reads the widget's own shown or hidden flag, so it holds even before
  // the window itself is shown.
  if (widget->isVisibleTo(widget->parentWidget()) != control.visible) {
    widget->setVisible(control.visible);
  }
  if (widget->isEnabled() != control.enabled) widget->setEnabled(control.enabled);
  if (widget->accessibleName() != qText(control.name)) {
    widget->setAccessibleName(qText(control.name));
  }
  if (widget->accessibleDescription() != qText(control.description)) {
    widget->setAccessibleDescription(qText(control.description));
  }
  // A status line's tooltip is always built as paragraphs, one per line; other controls get plain
  // text unless it looks like markup.
  if (control.kind == ControlKind::Status) {
    const QString tip = toolTipHtml(control.toolTip);
    if (widget->toolTip() != tip) widget->setToolTip(tip);
  } else {
    showToolTip(widget, control.toolTip);
  }
  // Only lists that got their own shortcut in make have one here. A letter of 0 sets an empty
  // sequence, which removes the key; a letter 'S' gives Alt+S.
  if (QShortcut* key = letters_.at(static_cast<std::size_t>(control.id))) {
    const QKeySequence sequence =
        control.letter == 0
            ? QKeySequence()
            : QKeySequence(QStringLiteral("Alt+") + QChar::fromLatin1(control.letter));
    if (key->key() != sequence) key->setKey(sequence);
  }

  switch (control.kind) {
    case ControlKind::TextBox: {
      auto* box = static_cast<QLineEdit*>(widget);
      // setText moves the cursor and clears undo, so it runs only when the texts differ; typed
      // text comes back equal and leaves the cursor alone.
      if (box->text() != qText(control.text)) box->setText(qText(control.text));
      // The style sheet is rewritten on placing, because its border width depends on the scale, on
      // the first show and when the mark changes.
      if (placed || !was || was->marked != control.marked) {
        box->setStyleSheet(rateBoxStyle(control.marked, scale));
      }
      // The mark is also kept as a dynamic property, readable through QObject::property.
      box->setProperty("marked", control.marked);
      break;
    }
    case ControlKind::List: {
      auto* list = static_cast<QComboBox*>(widget);
      const bool rebuilt = !was || was->entries != control.entries;
      if (rebuilt || list->currentIndex() != control.picked) showEntries(list, control, rebuilt);
      // The font is fitted again when the entries change or the box is placed anew, the two things
      // that change the widest entry or the room for it.
      if (rebuilt || placed) fitEntries(list, control.font, scale.factor());
      break;
    }
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(widget);
      // letterAt picks the letter that Alt triggers; the doubled ampersands keep any other '&'
      // shown as text.
      const QString text = marked(control.text, control.letterAt);
      if (button->text() != text) button->setText(text);
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(widget);
      const QString text = marked(control.text, control.letterAt);
      if (box->text() != text) box->setText(text);
      if (box->isChecked() != control.checked) box->setChecked(control.checked);
      if (placed) {
        // The style draws the square at one size; it grows with the form like
        // the text. At the design's scale the style's own look stays.
        const int side = scale.length(box->style()->pixelMetric(QStyle::PM_IndicatorWidth));
        box->setStyleSheet(
            scale.factor() == 1.0
                ? QString()
                : QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
      }
      break;
    }
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(widget);
      // A naming label takes Qt's automatic text format here, while a status line keeps the plain
      // text set in make.
      label->setTextFormat(Qt::AutoText);
      const QString text = marked(control.text, control.letterAt);
      if (label->text() != text) label->setText(text);
      break;
    }
    case ControlKind::Status: {
      auto* line = static_cast<QLabel*>(widget);
      if (placed) {
        // The strip's margin is given in twips, turned into design pixels by kTwipsPerPixel and
        // then scaled.
        const int margin =
            scale.length(static_cast<double>(kStatusStripMargin) / kTwipsPerPixel, 0);
        line->setContentsMargins(margin, 0, margin, 0);
      }
      // The status text is fitted again when its width may have changed, on a first show, or when
      // its text or mark differ.
      if (placed || !was || was->text != control.text || was->marked != control.marked) {
        showStatus(line, control);
      }
      break;
    }
  }
  // The snapshot is taken only after every write, so the next show compares with what the widget
  // now holds.
  before.control = control;
  before.valid = true;
}

CaptionWidths ControlWidgets::captionWidths(const Screen& screen) const {
  // The font is the unscaled design font, so these widths are in design pixels whatever the
  // window's scale.
  const QFontMetrics metrics(fontFor(kStatusStripFont));
  // Each width is the caption's advance plus the room its widget needs beside it; a 40-pixel
  // caption on a label with margin 3 needs 40 + 6 + 2 = 48.
  const auto needs = [&metrics](const std::string& caption, int besides) {
    return static_cast<double>(metrics.horizontalAdvance(qText(caption)) + besides);
  };
  CaptionWidths widths;
  if (const auto* label = qobject_cast<QLabel*>(widget(ControlId::SpeedLabel))) {
    widths.speedLabel = needs(screen.control(ControlId::SpeedLabel).text, label->margin() * 2 + 2);
  }
  if (const QWidget* box = widget(ControlId::LongRunBox)) {
    const QStyle& style = *box->style();
    widths.longRun = needs(screen.control(ControlId::LongRunBox).text,
                           style.pixelMetric(QStyle::PM_IndicatorWidth) +
                               style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 4);
  }
  // The view list needs its widest entry plus kListChrome, the largest over all entries starting
  // from a fresh CaptionWidths.
  for (const ListEntry& entry : screen.control(ControlId::ViewList).entries) {
    widths.viewList = std::max(widths.viewList, needs(entry.text, kListChrome));
  }
  return widths;
}

}  // namespace tessel
