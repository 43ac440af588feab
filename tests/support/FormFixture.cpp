/*
 * Drives the form through simulated mouse and key events, while time moves only through the manual
 * clock.
 */
#include "FormFixture.h"

#include "about/FVersion.h"

#include <QTest>

// The form is built on the clock and random source, which are declared before it and so outlive
// it.
FormFixture::FormFixture() : form(std::make_unique<TMainForm>(clock, random)) { }

void FormFixture::start()
{
    QTest::mouseClick(&form->parts().SBtnBgn, Qt::LeftButton);
    clock.runDue();
}

TVersForm* FormFixture::aboutWindow() const
{
    for (TVersForm* about : form->findChildren<TVersForm*>())
        if (about->isVisible())
            return about;
    return nullptr;
}

void FormFixture::type(int number)
{
    const QString digits = QString::number(number);
    for (QChar digit : digits)
        key(Qt::Key_0 + digit.digitValue());
}

void FormFixture::key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form.get(), Qt::Key(qtKey), modifiers);
}
