#include "FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

void afterFirstFrame(QWidget& window, std::function<void()> action)
{
    new FirstFrameWatcher(window, std::move(action));
}

FirstFrameWatcher::FirstFrameWatcher(QWidget& window, std::function<void()> action)
    : QObject(&window), action_(std::move(action))
{
    window.installEventFilter(this);
}

bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // After the paint has been flushed, not within it.
        QTimer::singleShot(0, this, [this] {
            action_();
            deleteLater();
        });
    }
    return false;
}
