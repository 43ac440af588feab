#pragma once

#include <QProxyStyle>

// The desktop's own style, but for the icon of a menu bar's or tool bar's
// extension button ("»"), which shows only when the bar is too narrow for what
// it holds: that icon is read when it is first drawn, not when the bar is made,
// where it would cost the start the loading of Qt's picture readers.
class DeferredIconStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Over `base`, which it then owns, or the desktop's style.
    explicit DeferredIconStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};
