#pragma once

#include <QProcessEnvironment>
#include <QString>

// Where a program is started: the desktop's locale and the screen's scale,
// given to the game and the bare window alike, and the folder the game finds
// its kept choices in (the player's own unless given).
struct Setting {
    QString locale;
    double scale = 1;
    QString configHome;

    QString name() const { return QStringLiteral("%1 %2x").arg(locale).arg(scale); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "FC_LANG"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        if (!configHome.isEmpty())
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        return environment;
    }
};
