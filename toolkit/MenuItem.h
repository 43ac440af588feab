#pragma once

#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

// A menu entry with a value in Tag. Radio entries of one group show one check
// mark, and only Checked moves it: a click leaves the mark where it was and
// calls OnClick, which decides.
class MenuItem {
public:
    // An entry on the menu bar; it opens `submenu` when given one.
    MenuItem(QMenuBar& bar, const QString& caption, QMenu* submenu = nullptr);
    // An entry in `menu`; `group` makes it a radio entry.
    MenuItem(QMenu& menu, const QString& caption, int tag, QActionGroup* group = nullptr);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Caption() const;
    int Tag = 0;
    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    std::function<void(MenuItem&)> OnClick;

    QAction& action() const { return *action_; }

private:
    void connectClick();

    QAction* action_;
    bool checked_ = false;
};
