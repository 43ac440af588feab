#include "app/WindowIcon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWidget>

WindowIcon::WindowIcon(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

bool WindowIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // After the paint has been flushed, not within it.
        QTimer::singleShot(0, this, [this] {
            // The sizes task bars and window lists draw; the desktop entry's
            // installed icons serve every larger one.
            QIcon icon;
            for (int size : {32, 64})
                icon.addFile(QStringLiteral(":/assets/icons/%1.png").arg(size));
            QApplication::setWindowIcon(icon);
            deleteLater();
        });
    }
    return false;
}
