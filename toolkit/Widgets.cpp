#include "Widgets.h"

#include "Display.h"
#include "PreparedTexts.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

void drawFrame3D(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    painter.fillRect(QRect(l, t, rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(l, t, 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(l, b, rect.width(), 1), bottomRight);
    painter.fillRect(QRect(r, t, 1, rect.height()), bottomRight);
}

void setNoBorderIcons(QWidget& window)
{
    window.setWindowFlags(window.windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

namespace {
// Where a frame of `frame` goes: centred in the screen's available area where it
// fits; where it does not, its top-left corner inside, so that the title bar and
// the menu bar stay within reach.
QPoint framePlace(const QWidget& window, QSize frame)
{
    const QScreen* display = window.screen();
    if (!display)
        return window.pos();
    const QRect area = display->availableGeometry();
    const QPoint centred = area.center() - QRect(QPoint(), frame).center();
    return {std::max(centred.x(), area.left()), std::max(centred.y(), area.top())};
}

// Places a window that `border` (in device pixels) frames. setGeometry() places
// the client, inside its frame (static gravity), rather than the frame's corner
// as move() does: there Qt would add a border it may not know yet. A border of
// a fraction of a logical pixel is rounded up, so the frame stays on screen.
void placeFramed(QWidget& window, const QMargins& border)
{
    const qreal ratio = window.devicePixelRatioF();
    const QMargins logical(qCeil(border.left() / ratio), qCeil(border.top() / ratio), qCeil(border.right() / ratio),
        qCeil(border.bottom() / ratio));
    const QSize frame = window.size().grownBy(logical);
    const QPoint corner = framePlace(window, frame);
    window.setGeometry(QRect(corner + QPoint(logical.left(), logical.top()), window.size()));
}

// An X window manager frames the window after it is shown, and Qt may never learn
// the frame's size, or learn it late: the window is placed again once the window
// manager tells it (the _NET_FRAME_EXTENTS property, or a ConfigureNotify that
// comes with the frame).
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FrameWatch(QWidget& window) : QObject(&window), window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // X event codes. ConfigureNotify names the window in bytes 8 to 11;
        // PropertyNotify the window in bytes 4 to 7 and the property in 8 to 11.
        constexpr std::uint8_t ConfigureNotify = 22, PropertyNotify = 28;
        if (done_ || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        const std::uint8_t type = event[0] & 0x7f;
        std::uint32_t window, property;
        std::memcpy(&window, event + (type == PropertyNotify ? 4 : 8), sizeof window);
        std::memcpy(&property, event + 8, sizeof property);
        if (window == window_.internalWinId()
            && (type == ConfigureNotify || (type == PropertyNotify && isFrameExtents(property))))
            QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
        return false;
    }

private:
    void check()
    {
        if (done_)
            return;
        const QMargins border = frameExtents(window_);
        if (border.isNull())
            return;
        done_ = true;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        placeFramed(window_, border);
        deleteLater();
    }

    QWidget& window_;
    bool done_ = false;
};
} // namespace

void placeOnScreen(QWidget& window)
{
    // Not framed yet: move() places the window by its frame, whatever the frame will be.
    window.move(framePlace(window, window.frameGeometry().size()));
    placeWhenFramed(window);
}

void placeWhenFramed(QWidget& window) { new FrameWatch(window); }

void keepOnScreen(QWidget& window)
{
    if (const QMargins border = frameExtents(window); !border.isNull())
        placeFramed(window, border);
    else
        window.move(framePlace(window, window.frameGeometry().size()));
}

Panel::Panel(QWidget* parent) : Zoomable(parent) { setFocusPolicy(Qt::NoFocus); }

void Panel::setColor(const QColor& color)
{
    color_ = color;
    update();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    zoomPainter(painter);
    painter.fillRect(rect(), color_);
    drawFrame3D(painter, rect(), ButtonShadow, ButtonHighlight);
}

Label::Label(QWidget* parent) : Zoomable(parent) { setFocusPolicy(Qt::NoFocus); }

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    autoSize();
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        autoSize();
    Zoomable::changeEvent(event);
}

QFont Label::drawnFont() const
{
    QFont font = this->font();
    font.setUnderline(underline);
    return font;
}

QColor Label::ground() const
{
    const auto* panel = dynamic_cast<const Panel*>(parentWidget());
    return panel ? panel->Color() : palette().window().color();
}

int Label::deviceScale() const
{
    const qreal scale = zoom() * devicePixelRatioF();
    return scale == std::round(scale) ? int(scale) : 0;
}

QString Label::preparedSizeKey() const
{
    return QStringLiteral("label size|") + caption_ + u'|' + faceKey(drawnFont());
}

QString Label::preparedKey() const
{
    return QStringLiteral("label|") + caption_ + u'|' + faceKey(drawnFont()) + u'|' + fontColor.name(QColor::HexArgb)
        + u'|' + ground().name(QColor::HexArgb);
}

void Label::autoSize()
{
    if (const PreparedText* prepared = preparedText(preparedSizeKey(), deviceScale(), {drawnFont()})) {
        resize(prepared->figures.at(0), prepared->figures.at(1));
        update();
        return;
    }
    const QFont font = drawnFont();
    const QFontMetrics metrics(font);
    const QStringList lines = caption_.split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    resize(width, int(lines.size()) * metrics.height());
    update();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!Transparent && !caption_.isEmpty()) {
        // Prepared pixels go on the screen's own, one to one.
        const PreparedText* prepared = preparedText(preparedKey(), deviceScale(), {drawnFont()});
        if (prepared && prepared->picture.size() == QWidget::size() * devicePixelRatioF()) {
            QImage picture = prepared->picture;
            picture.setDevicePixelRatio(devicePixelRatioF());
            painter.drawImage(QPoint(0, 0), picture);
            return;
        }
    }
    zoomPainter(painter);
    if (!Transparent)
        painter.fillRect(rect(), ground());
    const QFont font = drawnFont();
    painter.setFont(font);
    painter.setPen(fontColor);
    const QFontMetrics metrics(font);
    int y = metrics.ascent();
    for (const QString& line : caption_.split(u'\n')) {
        painter.drawText(0, y, line);
        y += metrics.height();
    }
}

Bevel::Bevel(QWidget* parent, Shape shape) : Zoomable(parent), shape_(shape)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    zoomPainter(painter);
    if (shape_ == Shape::Box) {
        drawFrame3D(painter, rect(), ButtonShadow, ButtonHighlight);
        return;
    }
    painter.fillRect(QRect(0, 0, width(), 1), ButtonShadow);
    painter.fillRect(QRect(0, 1, width(), 1), ButtonHighlight);
}
