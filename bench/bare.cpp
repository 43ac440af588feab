// The yardstick for start-up and memory: the least a Qt window like the game's
// needs — a main window, a menu bar with one menu, one 632 x 421 picture.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Game"))->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
    // At the screen's resolution, as the game's pictures are: nothing is scaled.
    const qreal ratio = application.devicePixelRatio();
    QPixmap picture(QSize(632, 421) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(128, 0, 0));
    auto* label = new QLabel;
    label->setPixmap(picture);
    window.setCentralWidget(label);
    window.show();
    return QApplication::exec();
}
