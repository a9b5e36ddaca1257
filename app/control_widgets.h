#pragma once

// The screen's controls as Qt widgets: one widget for each control the
// screen describes, made by its kind, shown as the description says (text,
// letter, tooltip, accessible name, state, place) and handing the user's
// input back by control. It decides nothing the description holds.

#include <QString>
#include <array>
#include <functional>
#include <string>

#include "app/form_scale.h"
#include "window/screen.h"
#include "window/session.h"

class QLabel;
class QShortcut;
class QWidget;

namespace tessel {

class ControlWidgets {
 public:
  struct Input {
    std::function<void(ControlId, int entry)> picked;      // a list's entry
    std::function<void(ControlId)> pressed;                // a button, a checkbox
    std::function<void(int box, std::string text)> typed;  // a rate box's new text
  };

  // Makes a widget for each control the window's screen shows, as children
  // of `window`, in the screen's order, which is the tab order.
  ControlWidgets(QWidget& window, const Screen& screen, Input input);

  // Shows each control as `screen` describes it, placed at `scale`.
  void show(const Screen& screen, const FormScale& scale);
  // After a new scale: everything is placed and fitted again at the next show.
  void rescale() { shown_ = {}; }

  QWidget* widget(ControlId id) const { return widgets_.at(static_cast<std::size_t>(id)); }

  // What the strip's captions need, in design pixels, in the design's fonts.
  CaptionWidths captionWidths(const Screen& screen) const;

 private:
  // What a control looked like when last shown, so that only what changed
  // is written to its widget.
  struct Shown {
    Control control;
    QRect geometry;
    bool valid = false;
  };

  void make(QWidget& window, const Control& control);
  void showOne(const Control& control, const FormScale& scale);

  Input input_;
  QLabel* naming_ = nullptr;  // a label just made, for the control after it
  std::array<QWidget*, kControlCount> widgets_{};
  std::array<QShortcut*, kControlCount> letters_{};  // Alt's letter for a list without a label
  std::array<Shown, kControlCount> shown_{};
};

// A rich-text tooltip for a plain text, line by line.
QString toolTipHtml(const std::string& text);

}  // namespace tessel
