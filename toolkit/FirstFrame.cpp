#include "FirstFrame.h"

#include "Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void showWhole(QWidget& window, Clock& clock)
{
    clock.runDue();
    window.show();
}

void afterFirstFrame(QWidget& window, std::function<void()> action)
{
    new FirstFrameWatcher(window, std::move(action));
}

FirstFrameWatcher::FirstFrameWatcher(QWidget& window, std::function<void()> action)
    : QObject(&window), window_(window), action_(std::move(action))
{
    // Any widget of the window may paint first (opaque children can spare the
    // window itself a paint event), so the whole application is watched.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == &window_) {
        QCoreApplication::instance()->removeEventFilter(this);
        // After the paint has been flushed, not within it.
        QTimer::singleShot(0, this, [this] {
            action_();
            deleteLater();
        });
    }
    return false;
}
