#pragma once

#include <QObject>

class QWidget;

// Gives the application its window icon once `window` has painted its first
// frame: decoding the icons and sending them to the display server is work the
// player should not wait for before seeing the board.
class WindowIcon : public QObject {
    Q_OBJECT

public:
    explicit WindowIcon(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
