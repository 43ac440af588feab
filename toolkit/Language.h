#pragma once

#include <QStringList>

// The game speaks Japanese, its own language, or English to everyone else.
enum class Language { Japanese, English };

// The language for a desktop's languages in order of preference (as
// QLocale::uiLanguages() gives them): Japanese when the first is Japanese or
// when none is named (C, POSIX), English for any other.
Language languageFor(const QStringList& uiLanguages);

// The desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), asked once.
Language gameLanguage();

// Installs the English texts when the game speaks English. Japanese needs no
// translation, its texts are the code's own, so nothing is read for it.
// False if the English texts cannot be loaded.
bool loadTranslation();

// Installs Qt's own Japanese texts (its command-line and dialog lines) when the
// game speaks Japanese and Debian's qt6-translations-l10n is there; English
// needs none. False if they were wanted and are not there.
bool loadQtTranslation();
