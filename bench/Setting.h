#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where a program is started: the desktop's locale and the screen's scale,
// given to the game and the bare window alike.
struct Setting {
    QString locale;
    double scale = 1;

    QString name() const { return QStringLiteral("%1 %2x").arg(locale).arg(scale); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "FC_LANG"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        return environment;
    }
};
