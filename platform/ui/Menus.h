#pragma once
// Menus built in code from string ids. Items carry an objectName so tests find them; an item's
// action is usually the click handler of a button, so both do the same.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;


QMenu* AddMenu(QMenuBar* bar, int captionId, const QString& name);
// A top-level item with no sub-items that acts itself.
QAction* AddMenuBarItem(QMenuBar* bar, int captionId, const QString& name, std::function<void()> onClick);
QAction* AddMenuItem(QMenu* menu, int captionId, const QString& name, std::function<void()> onClick = {});
QAction* AddSeparator(QMenu* menu);
