#include "platform/ui/Menus.h"

#include "platform/ui/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

void Connect(QAction* action, std::function<void()> onClick) {
    if (onClick) QObject::connect(action, &QAction::triggered, action, [fn = std::move(onClick)] { fn(); });
}

} // namespace

QMenu* AddMenu(QMenuBar* bar, int captionId, const QString& name) {
    auto* menu = bar->addMenu(LoadStr(captionId));
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Item"));
    return menu;
}

QAction* AddMenuBarItem(QMenuBar* bar, int captionId, const QString& name, std::function<void()> onClick) {
    auto* action = bar->addAction(LoadStr(captionId));
    action->setObjectName(name);
    Connect(action, std::move(onClick));
    return action;
}

QAction* AddMenuItem(QMenu* menu, int captionId, const QString& name, std::function<void()> onClick) {
    auto* action = menu->addAction(LoadStr(captionId));
    action->setObjectName(name);
    Connect(action, std::move(onClick));
    return action;
}

QAction* AddSeparator(QMenu* menu) {
    // The string "-" is what makes an item a separator; a separator drawn here shows only its line.
    return menu->addSeparator();
}
