/*
 * Wraps a menu action and keeps its own record of the check mark apart from Qt's. Both
 * constructors end in connectClick, which stores the entry's address in the action. Through it,
 * setChecked and the click handler get from a group's actions back to their entries, so an entry
 * must outlive such use.
 */
#include "MenuItem.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

MenuItem::MenuItem(QMenuBar& bar, const QString& caption, QMenu* submenu)
{
    if (submenu) {
        submenu->setTitle(caption);
        action_ = bar.addMenu(submenu);
    } else {
        action_ = bar.addAction(caption);
    }
    connectClick();
}

MenuItem::MenuItem(QMenu& menu, const QString& caption, int tag, QActionGroup* group) : Tag(tag)
{
    action_ = menu.addAction(caption);
    if (group) {
        action_->setCheckable(true);
        group->addAction(action_);
    }
    connectClick();
}

QString MenuItem::Caption() const { return action_->text(); }

namespace {
// Each action carries its entry, so that a group's entries can be reached
// from the group's actions.
MenuItem* itemOf(const QAction* action) { return static_cast<MenuItem*>(action->data().value<void*>()); }
} // namespace

void MenuItem::setChecked(bool checked)
{
    if (checked && action_->actionGroup())
        for (QAction* sibling : action_->actionGroup()->actions())
            itemOf(sibling)->checked_ = false;
    checked_ = checked;
    action_->setChecked(checked);
}

void MenuItem::connectClick()
{
    action_->setData(QVariant::fromValue(static_cast<void*>(this)));
    QObject::connect(action_, &QAction::triggered, action_, [this] {
        // Undo the toggle Qt made on the click: the mark follows setChecked alone.
        if (QActionGroup* group = action_->actionGroup()) {
            // Example: A is marked and B is clicked. Qt has moved the mark to B; this clears it,
            // and the loop marks A again.
            action_->setChecked(false);
            for (QAction* entry : group->actions())
                if (itemOf(entry)->checked_)
                    entry->setChecked(true);
        } else if (action_->isCheckable()) {
            action_->setChecked(checked_);
        }
        // Called last, so that a mark the callback moves with setChecked is not undone.
        if (OnClick)
            OnClick(*this);
    });
}
