#pragma once

// The window's commands as Qt actions, made from the one command table:
// each carries its command's keys as shortcuts, active wherever the focus is
// in the window (a rate box keeps the keys it takes as text, as a line edit
// does); and the right-click menu, made from the menu the screen describes.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "window/screen.h"

class QAction;
class QMenu;
class QWidget;

namespace tessel {

class FormActions : public QObject {
 public:
  // The actions are the window's; each triggers `perform` with its action.
  // A submenu's entry triggers `choose` with its command and value (a
  // view's place, a language's code).
  FormActions(QWidget& window, const Surface& surface, std::function<void(Action)> perform,
              std::function<void(Command, const std::string&)> choose);

  QAction* action(Command command) const;

  // Fills `menu` with `items` as the screen describes them: texts with
  // their letters, keys, gestures, groups, what is enabled and checked.
  void fillMenu(QMenu& menu, const std::vector<MenuItem>& items);

 private:
  std::vector<std::pair<Action, QAction*>> actions_;
  std::function<void(Action)> perform_;
  std::function<void(Command, const std::string&)> choose_;
};

}  // namespace tessel
