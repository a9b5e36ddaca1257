/*
 * Turns the command table into Qt actions on the window and builds the right-click menu from the
 * screen's menu items. The constructor makes one action for each command present on the surface
 * that has a key or a menu text, gives it its keys as window-wide shortcuts and remembers it with
 * its Action. action finds it again by command. fillMenu puts these same actions into the menu for
 * plain items, and makes fresh actions for submenu entries that report their command and value
 * through choose_.
 */
#include "app/form_actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace tessel {
namespace {

QString fromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

FormActions::FormActions(QWidget& window, const Surface& surface,
                         std::function<void(Action)> perform,
                         std::function<void(Command, const std::string&)> choose)
    : QObject(&window), perform_(std::move(perform)), choose_(std::move(choose)) {
  for (const CommandInfo& command : commandTable()) {
    if (!existsOn(command, surface)) continue;
    // A command is skipped when its first key is empty and it has no menu text.
    if (command.keys.front().empty() && command.menuText == nullptr) continue;
    auto* made = new QAction(&window);
    QList<QKeySequence> keys;
    for (const std::string_view key : command.keys) {
      if (!key.empty()) {
        // PortableText reads key texts such as "Ctrl+S" in Qt's platform-independent form; empty
        // keys add nothing.
        keys << QKeySequence(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
                             QKeySequence::PortableText);
      }
    }
    made->setShortcuts(keys);
    // WindowShortcut makes the keys work wherever the focus is inside the window, even with no
    // menu open.
    made->setShortcutContext(Qt::WindowShortcut);
    const Action action = command.action;
    connect(made, &QAction::triggered, this, [this, action] { perform_(action); });
    window.addAction(made);
    actions_.emplace_back(action, made);
  }
}

QAction* FormActions::action(Command command) const {
  for (const auto& [action, made] : actions_) {
    // Linear search; the first action with the command wins, and a command that got no action
    // gives null.
    if (action.command == command) return made;
  }
  return nullptr;
}

void FormActions::fillMenu(QMenu& menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.separatorBefore) menu.addSeparator();
    if (!item.entries.empty()) {
      // The submenu and its entries' actions belong to `menu`, so they last only as long as the
      // menu that is filled.
      QMenu* submenu = menu.addMenu(fromUtf8(item.text));
      for (const MenuItem& entry : item.entries) {
        if (entry.separatorBefore) submenu->addSeparator();
        QAction* choice = submenu->addAction(fromUtf8(entry.text));
        choice->setCheckable(entry.checkable);
        choice->setChecked(entry.checked);
        const Command command = entry.command;
        // The value is copied into the lambda so it does not refer back to `items`.
        const std::string value = entry.value;
        connect(choice, &QAction::triggered, this,
                [this, command, value] { choose_(command, value); });
      }
      continue;
    }
    QAction* made = action(item.command);
    if (made == nullptr) continue;
    // A gesture, not a key: the menu names it in the keys' column.
    made->setText(fromUtf8(item.text) +
                  (item.gesture.empty() ? QString() : QLatin1Char('\t') + fromUtf8(item.gesture)));
    made->setEnabled(item.enabled);
    made->setCheckable(item.checkable);
    made->setChecked(item.checked);
    // These are the window's own actions, so text, enabled and checked set here stay on them after
    // the menu closes, and a disabled action's shortcuts stop working as well.
    menu.addAction(made);
  }
}

}  // namespace tessel
