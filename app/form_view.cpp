/*
 * The main window that joins the Session to Qt. It tells the session its size, scale and
 * full-screen state, passes widget input, keys, mouse and menu choices on to it, and after each
 * change calls syncWidgets, which pulls the session's screen into the widgets, the frame timer,
 * the stored preferences and the repaint area. Painting maps design coordinates to the window
 * through scale_, and pointer positions go back through its inverse. One NameEditor at a time
 * edits a state's name over the drawing.
 */
#include "app/form_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "app/form_actions.h"
#include "app/form_painter.h"
#include "app/name_editor.h"
#include "app/preference_store.h"
#include "app/qt_translations.h"
#include "window/run_speed.h"

namespace tessel {
Session::Setup FormView::sessionSetup(std::optional<std::uint64_t> seed) {
  // The seed goes to the session's setup; the surface is marked as having a context menu, and
  // stored preferences and system languages are filled in.
  Session::Setup setup(seed);
  // A window on the desktop: a mouse, a right-click menu, a size of its
  // own, and a full screen that only its own key leaves.
  setup.surface.contextMenu = true;
  setup.surface.pageAddress = pageAddress();
  setup.saved = storedPreferences();
  setup.languages = systemLanguages();
  return setup;
}

FormView::FormView(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setWindowTitle(QString::fromUtf8(kMainForm.caption.data(),
                                   static_cast<qsizetype>(kMainForm.caption.size())));
  // Never smaller than the design, unless the screen itself is smaller:
  // then the form opens scaled down to fit it instead of overflowing.
  const QSize available = screen()->availableGeometry().size();
  // The design size, shrunk to the available screen area where that is smaller, is both the least
  // and the starting size.
  setMinimumSize(FormScale::designSizeWithin(available));
  resize(FormScale::designSizeWithin(available));
  setAutoFillBackground(true);
  // A click on the drawing takes the focus out of a rate box, so that the
  // keys work again; the window starts with the focus on itself.
  setFocusPolicy(Qt::ClickFocus);

  // The surface is told once here with the scale as it stands, and again by layOutForm once the
  // fitted scale is known.
  tellSurface();
  widgets_ = std::make_unique<ControlWidgets>(
      *this, session_.screen(),
      ControlWidgets::Input{[this](ControlId id, int entry) { picked(id, entry); },
                            [this](ControlId id) { pressed(id); },
                            [this](int box, std::string text) {
                              session_.typeRate(box, std::move(text));
                              syncWidgets();
                            }});
  actions_ = new FormActions(
      *this, session_.surface(), [this](Action action) { perform(action); },
      [this](Command command, const std::string& value) {
        if (command == Command::ChooseLanguage) chooseLanguage(value);
        // The value is an index into kViews written in decimal: "2" chooses kViews.at(2).
        if (command == Command::ChooseView) setView(kViews.at(std::stoul(value)));
      });
  // Leaving full screen starts disabled; changeEvent enables it only while the window is full
  // screen.
  if (QAction* leave = actions_->action(Command::LeaveFullScreen)) leave->setEnabled(false);
  setAcceptDrops(true);

  // A precise timer keeps each frame's period close to the interval the screen asks for.
  moveTimer_.setTimerType(Qt::PreciseTimer);
  connect(&moveTimer_, &QTimer::timeout, this, [this] { runFrame(); });
  layOutForm();
  setFocus();
}

FormView::~FormView() = default;

QComboBox* FormView::scenarioList() const {
  return static_cast<QComboBox*>(widgets_->widget(ControlId::ScenarioList));
}

QPushButton* FormView::button(int index) const {
  constexpr std::array<ControlId, 3> kButtonIds{ControlId::OneButton, ControlId::StartStopButton,
                                                ControlId::PauseButton};
  // Index 0, 1 and 2 name the one-step, start-stop and pause buttons; any other index throws
  // std::out_of_range.
  return static_cast<QPushButton*>(
      widgets_->widget(kButtonIds.at(static_cast<std::size_t>(index))));
}

QLineEdit* FormView::rateBox(int index) const {
  return static_cast<QLineEdit*>(widgets_->widget(rateBoxControl(index)));
}

QLabel* FormView::statusLine() const {
  return static_cast<QLabel*>(widgets_->widget(ControlId::StatusLine));
}

QLabel* FormView::speedLabel() const {
  return static_cast<QLabel*>(widgets_->widget(ControlId::SpeedLabel));
}

QComboBox* FormView::speedList() const {
  return static_cast<QComboBox*>(widgets_->widget(ControlId::SpeedList));
}

QComboBox* FormView::viewList() const {
  return static_cast<QComboBox*>(widgets_->widget(ControlId::ViewList));
}

QCheckBox* FormView::longRunBox() const {
  return static_cast<QCheckBox*>(widgets_->widget(ControlId::LongRunBox));
}

void FormView::load() {
  session_.load();
  syncWidgets();
}

void FormView::setLongRunMarksShown(bool shown) {
  session_.setLongRun(shown);
  syncWidgets();
}

QSize FormView::sizeHint() const {
  return FormScale::designSize();
}

void FormView::tellSurface() {
  // The session's surface is copied and only its size and scale replaced, so its other fields stay
  // as they were.
  Surface surface = session_.surface();
  surface.width = width();
  surface.height = height();
  surface.scale = scale_.factor();
  session_.setSurface(std::move(surface));
  session_.setFullScreen(isFullScreen());
}

void FormView::pressed(ControlId id) {
  // When the press stands for a command, the command runs through perform, which does its own
  // updating.
  if (const std::optional<Command> command = session_.press(id)) {
    perform({*command});
    return;
  }
  syncWidgets();
}

void FormView::picked(ControlId id, int entry) {
  session_.pick(id, entry);
  syncWidgets();
}

void FormView::chooseLanguage(const std::string& language) {
  session_.chooseLanguage(language);
  // Qt's own translated texts follow the language code the session settled on.
  useQtTranslations(session_.language().code);
  syncWidgets();
}

void FormView::setView(View view) {
  session_.setView(view);
  syncWidgets();
}

void FormView::setSpeed(std::size_t speed) {
  session_.setSpeed(speed);
  syncWidgets();
}

void FormView::perform(Action action) {
  switch (action.command) {
    case Command::PickEntry:
      pickScenario(action.entry);
      return;
    case Command::Open:
      askToOpen();
      return;
    case Command::Save:
      askToSave();
      return;
    case Command::SavePicture:
      askToSavePicture();
      return;
    case Command::CopyPicture:
      copyPicture();
      return;
    case Command::ShareLink:
      copyLink();
      return;
    case Command::Rename:
      // Rename acts as a double click where the context menu was opened.
      openEditor(session_.point(pointerAt(menuPoint_, PointerAction::DoubleClick)));
      return;
    case Command::FullScreen:
    case Command::LeaveFullScreen:
      toggleFullScreen();
      return;
    case Command::ChooseScenario:
    case Command::ChooseSpeed:
    case Command::ChooseView: {
      // These three commands only move the focus to their list, with the view list as the
      // remaining case.
      const ControlId list = action.command == Command::ChooseScenario ? ControlId::ScenarioList
                             : action.command == Command::ChooseSpeed  ? ControlId::SpeedList
                                                                       : ControlId::ViewList;
      widgets_->widget(list)->setFocus(Qt::ShortcutFocusReason);
      return;
    }
    default:
      session_.perform(action);
      syncWidgets();
  }
}

QLineEdit* FormView::nameEditor() const {
  return nameEditor_.data();
}

void FormView::editStateName(int state) {
  // Any open editor is closed without keeping its text first.
  finishNameEdit(false);
  // As a double click at the middle of the state's oval.
  for (const StateView& shown : session_.screen().states) {
    if (shown.state != state) continue;
    // The middle of the state's box in design coordinates, mapped into the window: a box at left
    // 100 with width 40 gives design x 120.
    const QPointF middle = scale_.transform().map(
        QPointF(shown.box.left + shown.box.width / 2.0, shown.box.top + shown.box.height / 2.0));
    openEditor(session_.point(pointerAt(middle, PointerAction::DoubleClick)));
  }
}

void FormView::openEditor(const PointRequest& request) {
  // Any request other than a name editor opens nothing.
  if (request.kind != PointRequest::Kind::NameEditor) return;
  const QRect box =
      scale_.map(QRectF(request.box.left, request.box.top, request.box.width, request.box.height));
  nameEditor_ =
      new NameEditor(this, QString::fromStdString(request.text), box,
                     fontFor(request.font, scale_.factor()), static_cast<int>(request.longest));
  nameEditor_->setAccessibleName(QString::fromStdString(request.label));
  // finished carries whether to keep the text, and finishNameEdit receives it.
  connect(nameEditor_, &NameEditor::finished, this, &FormView::finishNameEdit);
  nameEditor_->show();
  nameEditor_->setFocus();
  syncWidgets();
}

void FormView::finishNameEdit(bool keep) {
  if (!nameEditor_) return;
  NameEditor* editor = nameEditor_;
  // nameEditor_ is cleared before the session hears of it, so a call that comes back here during
  // the rename finds no editor and returns.
  nameEditor_ = nullptr;
  // Keeping passes the edited text to the session; otherwise nothing is passed.
  session_.finishRename(keep ? std::optional(editor->text().toStdString()) : std::nullopt);
  editor->hide();
  // deleteLater, because this may run inside the editor's own finished signal, and deleting the
  // sender during its emission would destroy it mid-call.
  editor->deleteLater();
  setFocus();
  syncWidgets();
}

PointerInput FormView::pointerAt(QPointF windowPoint, PointerAction action) const {
  // Window to design coordinates: for a transform that only scales by 2, window (200, 100) becomes
  // (100, 50).
  const QPointF design = scale_.transform().inverted().map(windowPoint);
  return {action, PointerKind::Mouse, design.x(), design.y(),
          static_cast<double>(QDateTime::currentMSecsSinceEpoch())};
}

void FormView::mouseDoubleClickEvent(QMouseEvent* event) {
  finishNameEdit(false);
  const PointRequest request =
      session_.point(pointerAt(event->position(), PointerAction::DoubleClick));
  // When the session asks for a name editor at that point it opens; any other double click goes on
  // to the base class.
  if (request.kind == PointRequest::Kind::NameEditor) {
    openEditor(request);
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void FormView::contextMenuEvent(QContextMenuEvent* event) {
  // Every action of the window beside its buttons, each with its keys.
  menuPoint_ = QPointF(event->pos());
  tellSurface();
  // The session is told of the right click first, and the menu is then read from the screen it
  // gives back.
  session_.point(pointerAt(menuPoint_, PointerAction::ContextMenu));
  QMenu menu(this);
  actions_->fillMenu(menu, session_.screen().menu);
  menu.exec(event->globalPos());
}

void FormView::toggleFullScreen() {
  // Leaving full screen returns to a maximised window if it was one before.
  setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void FormView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    if (QAction* leave = actions_->action(Command::LeaveFullScreen))
      leave->setEnabled(isFullScreen());
    tellSurface();
  }
  QWidget::changeEvent(event);
}

void FormView::pickScenario(int index) {
  // An index outside the scenario list's entries is ignored.
  if (index < 0 || index >= scenarioList()->count()) return;
  session_.pickEntry(static_cast<std::size_t>(index));
  syncWidgets();
}

void FormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutForm();
}

void FormView::layOutForm() {
  // Every resize fits a new scale, tells the session, clears the widgets' snapshots so all are
  // placed anew, and repaints the whole window.
  scale_ = FormScale::fit(size());
  tellSurface();
  widgets_->rescale();
  syncWidgets();
  update();
}

int FormView::runFrame(int mostTicks) {
  const FrameRunner::Frame frame = session_.runFrame(mostTicks);
  syncWidgets();
  // The tick callback runs only in a frame where the session reports the count reached.
  if (frame.countReached && ticksReached_) ticksReached_();
  return frame.ticks;
}

void FormView::countTicks(long long ticks, std::function<void()> reached) {
  // The count makes the session hold at that tick; the callback replaces any earlier one.
  session_.countTicks(ticks, AtCount::Hold);
  ticksReached_ = std::move(reached);
}

void FormView::syncWidgets() {
  // The strip's captions are measured afresh in each language, and the
  // strip laid out for them.
  Screen shown = session_.screen();
  // Captions are measured only when the language changes, and the screen is read again because the
  // new widths change the strip's layout.
  if (measuredLanguage_ != shown.language) {
    measuredLanguage_ = shown.language;
    session_.setCaptionWidths(widgets_->captionWidths(shown));
    shown = session_.screen();
  }
  widgets_->show(shown, scale_);

  // Only a positive period sets the interval and starts the timer; a period of 0 stops it.
  if (moveTimer_.interval() != shown.timerPeriod && shown.timerPeriod > 0) {
    moveTimer_.setInterval(shown.timerPeriod);
  }
  if (shown.timerPeriod > 0 && !moveTimer_.isActive()) moveTimer_.start();
  if (shown.timerPeriod == 0 && moveTimer_.isActive()) moveTimer_.stop();

  // Preferences the session changed since the last sync are written to storage.
  for (const Preference preference : session_.takeChangedPreferences()) {
    storePreference(preference, session_.preferences().value(preference));
  }

  const std::vector<PixelRect> changed = session_.takeRepaint();
  // Repaint areas come in design pixels and are mapped to the window first.
  if (!changed.empty()) update(scale_.map(toRegion(changed)));
}

void FormView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // With the scale's transform set, the session draws in design coordinates and the painter scales
  // them.
  painter.setTransform(scale_.transform());
  PainterCanvas canvas(painter);
  session_.draw(canvas);
}

}  // namespace tessel
