#include "DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace {
// An icon made by `make` the first time anything asks it for more than a copy
// of itself. Every answer is then the made icon's, asked in device pixels at a
// scale of 1 or at the scale given, so that Qt's handling of the screen's
// scale happens once, around this engine, as it would around the made icon's.
class DeferredIconEngine final : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) { }

    // A copy, which QIcon makes only to change it, makes an icon of its own.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale <= 1)
            return pixmap(size, mode, state);
        // Given the logical size, QIcon asks the made icon for `size` again.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    // What Qt's own engines answer: the size of the pixmap they give.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    // QIcon::paint has placed `rect` by actualSize(), so the made icon's own
    // placing leaves it where it is.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }

private:
    std::function<QIcon()> make_;
    QIcon made_;

    QIcon& icon()
    {
        if (make_) {
            made_ = make_();
            make_ = nullptr;
        }
        return made_;
    }
};
} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) { }

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    const bool extension = icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    // An option is the caller's, gone by the time the icon is drawn.
    if (!extension || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    const QPointer<const QWidget> of(widget);
    const QPointer<QStyle> base(baseStyle());
    return QIcon(new DeferredIconEngine(
        [base, icon, of] { return base ? base->standardIcon(icon, nullptr, of.data()) : QIcon(); }));
}
