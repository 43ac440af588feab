/*
 * Picks one of two languages from the desktop's preference list and, from that single cached
 * choice, installs at most one translator: the application's texts for English, Qt's own for
 * Japanese.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Language languageFor(const QStringList& uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Language::Japanese;
    const QString& first = uiLanguages.first();
    // The prefixes include the separator, so "ja-JP" matches while a longer code such as "jam"
    // falls through to English.
    if (first == u"C" || first == u"POSIX" || first == u"ja" || first.startsWith(u"ja-") || first.startsWith(u"ja_"))
        return Language::Japanese;
    return Language::English;
}

Language gameLanguage()
{
    static const Language language = languageFor(QLocale::system().uiLanguages());
    return language;
}

bool loadTranslation()
{
    if (gameLanguage() == Language::Japanese)
        return true;
    // Static because Qt keeps only a pointer to an installed translator.
    static QTranslator english;
    if (english.isEmpty() && !english.load(QStringLiteral(":/i18n/saeatama-dojo_en.qm")))
        return false;
    return QCoreApplication::installTranslator(&english);
}

bool loadQtTranslation()
{
    if (gameLanguage() == Language::English)
        return true;
    static QTranslator qt;
    if (qt.isEmpty() && !qt.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&qt);
}
