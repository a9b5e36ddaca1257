#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "app/control_widgets.h"
#include "app/form_scale.h"
#include "display/layout.h"
#include "window/session.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tessel {

class FormActions;
class NameEditor;

// The demonstration's window on screen. It tells the session its surface
// (its size and scale, a right-click menu, Qt's full screen), draws what the
// session draws, shows every control the session's screen describes on a
// widget of its own, and hands the user's input, its keys, its pointer and
// the timer to the session. It keeps nothing the session holds: after every
// event it shows the screen again and repaints what changed. Its own are
// its platform's parts: dialogs, clipboard, settings and full screen
// (form_dialogs.cpp).
//
// The window takes any size. The form, status strip included, is scaled
// uniformly to the largest size that fits and centred: the drawing through
// the painter's transform, every widget by placing its box and font at the
// same scale.
class FormView : public QWidget {
  Q_OBJECT

 public:
  explicit FormView(Session& session, QWidget* parent = nullptr);
  ~FormView() override;

  // The session's start for the desktop: its surface, the stored
  // preferences and the system's languages; `seed` for a picture that
  // repeats.
  static Session::Setup sessionSetup(std::optional<std::uint64_t> seed = std::nullopt);

  // Loads the window, as the program does once it has made the view.
  void load();
  // Carries out a command of the table, the session's or the view's own
  // (its dialogs, clipboard, the name editor, full screen, a list's
  // focus), and shows its outcome.
  void perform(Action action);

  // Runs one frame of ticks at the current speed, never more than
  // `mostTicks`, and shows its outcome; what the move timer does. Returns
  // the ticks run.
  int runFrame(int mostTicks = std::numeric_limits<int>::max());

  // Opens chain files into the scenario list, each picked as it is added;
  // a file that cannot be opened changes nothing and the strip says why.
  void openChainFiles(const QStringList& paths);
  // Saves the chain on the window as it stands to `path` (with the chain
  // files' extension added where it has none). Returns whether it did; the
  // strip says what happened.
  bool saveChainAs(const QString& path);
  // A picture of the window, as a PNG or (by its extension) an SVG file
  // with real text; or to the clipboard. Returns whether it was written.
  bool savePicture(const QString& path);
  void copyPicture();
  // Asks for files to open, or where to save, as Ctrl+O and Ctrl+S do. The
  // save path comes from TESSEL_DEMO_SAVE_PATH instead where that is set,
  // for the program's tests.
  void askToOpen();
  void askToSave();
  void askToSavePicture();
  // Copies the lesson link of the chain on the window, where the program
  // knows the page's address.
  void copyLink();
  // Opens the editor of a shown state's name in its oval, as a double-click
  // on the oval does.
  void editStateName(int state);
  QLineEdit* nameEditor() const;

  // From now on the timer's frames count exactly `ticks` ticks more, the
  // last frame cut short where they end, and then run none; `reached` is
  // called right after the frame that ends the count is shown.
  void countTicks(long long ticks, std::function<void()> reached);

  // The speed, by place in kRunSpeeds: ×1 at every start, so that a class
  // never inherits the last lesson's fast forward.
  void setSpeed(std::size_t speed);
  void setView(View view);
  std::size_t speed() const { return session_.speed(); }

  // Picks the scenario at `index` in the list, as a click on its entry does.
  void pickScenario(int index);

  // Speaks `language` from now on, as its entry in the menu does, and
  // remembers it ("" follows the system): the whole window is relabelled and
  // the run goes on.
  void chooseLanguage(const std::string& language);

  QComboBox* scenarioList() const;
  QPushButton* button(int index) const;
  QLineEdit* rateBox(int index) const;
  QLabel* statusLine() const;
  QLabel* speedLabel() const;
  QComboBox* speedList() const;
  QComboBox* viewList() const;
  QCheckBox* longRunBox() const;

  // Turns the long-run marks on or off, as the user's own choice.
  void setLongRunMarksShown(bool shown);
  const QTimer& moveTimer() const { return moveTimer_; }
  const FormScale& formScale() const { return scale_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void pressed(ControlId id);
  void picked(ControlId id, int entry);
  void layOutForm();
  void toggleFullScreen();
  void tellSurface();
  void syncWidgets();
  void openEditor(const PointRequest& request);
  void finishNameEdit(bool keep);
  PointerInput pointerAt(QPointF windowPoint, PointerAction action) const;

  Session& session_;
  std::unique_ptr<ControlWidgets> widgets_;
  FormScale scale_;
  FormActions* actions_ = nullptr;
  QPointer<NameEditor> nameEditor_;
  QPointF menuPoint_;             // where the right-click menu was opened
  std::string measuredLanguage_;  // the language the strip's captions were measured in
  std::function<void()> ticksReached_;
  QTimer moveTimer_;
};

}  // namespace tessel
