/*
 * Drives the main window as a player would, with mouse clicks and key presses, and reads back what
 * it shows. Clicks pass through widgetAt, so a covered or hidden control stops the test instead of
 * being pressed unseen. Time moves only through the manual clock.
 */
#include "FormFixture.h"

#include "about/FVersion.h"

#include <QTest>

// The form is built from the clock and the random source, so both are declared before it: they are
// constructed first and destroyed last.
FormFixture::FormFixture() : form(std::make_unique<TMainForm>(clock, random)) { }

void FormFixture::start()
{
    click(form->parts().SBtnBgn);
    clock.runDue();
}

QWidget& FormFixture::widgetAt(const QWidget& part) const
{
    // Found in the client area, which is laid out at once, while the window's
    // own size follows only when it is shown.
    QWidget& client = *form->centralWidget();
    QWidget* hit = client.childAt(part.mapTo(&client, part.rect().center()));
    // Also catches a null hit. Past this check the hit is `part` itself, which makes the cast in
    // at() valid.
    if (hit != &part)
        qFatal("the window has something else at the place of the part asked for");
    return *hit;
}

QImage FormFixture::shown(const QWidget& part) const
{
    // Grabs the window's own area rather than the part alone, so that whatever lies over or behind
    // the part is in the picture.
    const QRect place(part.mapTo(form.get(), QPoint(0, 0)), part.size());
    return form->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
}

void FormFixture::click(const QWidget& control) { QTest::mouseClick(&widgetAt(control), Qt::LeftButton); }

const SpeedButton& FormFixture::digitButton(int digit) const
{
    const auto& parts = form->parts();
    const std::array<const SpeedButton*, 10> buttons{&parts.SBtn0, &parts.SBtn1, &parts.SBtn2, &parts.SBtn3,
        &parts.SBtn4, &parts.SBtn5, &parts.SBtn6, &parts.SBtn7, &parts.SBtn8, &parts.SBtn9};
    // A digit outside 0 to 9 throws here.
    return *buttons.at(digit);
}

TVersForm* FormFixture::aboutWindow() const
{
    // The search finds hidden about windows too, so visibility decides.
    for (TVersForm* about : form->findChildren<TVersForm*>())
        if (about->isVisible())
            return about;
    return nullptr;
}

void FormFixture::type(int number)
{
    const QString digits = QString::number(number);
    // 105 is sent as 1, 0, 5. The number must not be negative, as a minus sign has no digit value.
    for (QChar digit : digits)
        key(Qt::Key_0 + digit.digitValue());
}

void FormFixture::key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Sent to the window itself, not to the child that has the focus.
    QTest::keyClick(form.get(), Qt::Key(qtKey), modifiers);
}
