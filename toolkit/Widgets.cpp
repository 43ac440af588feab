#include "Widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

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

Panel::Panel(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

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
    painter.fillRect(rect(), color_);
    drawFrame3D(painter, rect(), ButtonShadow, ButtonHighlight);
}

Label::Label(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    autoSize();
}

void Label::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        autoSize();
    QWidget::changeEvent(event);
}

void Label::autoSize()
{
    QFont font = this->font();
    font.setUnderline(Underline);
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
    if (!Transparent) {
        const auto* panel = dynamic_cast<const Panel*>(parentWidget());
        painter.fillRect(rect(), panel ? panel->Color() : palette().window().color());
    }
    QFont font = this->font();
    font.setUnderline(Underline);
    painter.setFont(font);
    painter.setPen(FontColor);
    const QFontMetrics metrics(font);
    int y = metrics.ascent();
    for (const QString& line : caption_.split(u'\n')) {
        painter.drawText(0, y, line);
        y += metrics.height();
    }
}

Bevel::Bevel(QWidget* parent, Shape shape) : QWidget(parent), shape_(shape)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (shape_ == Shape::Box) {
        drawFrame3D(painter, rect(), ButtonShadow, ButtonHighlight);
        return;
    }
    painter.fillRect(QRect(0, 0, width(), 1), ButtonShadow);
    painter.fillRect(QRect(0, 1, width(), 1), ButtonHighlight);
}
