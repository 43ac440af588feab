#include "FormFixture.h"

#include <QTest>

int ScriptedRandom::Random(int n)
{
    ranges.push_back(n);
    if (script_.empty())
        return std::uniform_int_distribution<int>(0, n - 1)(fallback_);
    const int value = script_.front();
    script_.pop_front();
    if (value < 0 || value >= n)
        qFatal("scripted value %d is outside Random(%d)", value, n);
    return value;
}

FormFixture::FormFixture() : form(std::make_unique<TMainForm>(clock, random)) {}

void FormFixture::start()
{
    QTest::mouseClick(&form->SBtnBgn, Qt::LeftButton);
    clock.runDue();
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
