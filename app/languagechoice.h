#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

// The language the program speaks, "zh" (Chinese) or "en" (English), and
// the catalogs that make it speak so.
class LanguageChoice
{
public:
    // The first of: the command line's --lang (requested, as CommandLine
    // parsed it; empty when not given), the value of TAVOKIT_LANG, the
    // desktop's locale. A locale of Chinese, C or POSIX (or none) gives
    // Chinese, any other English. A value of the first two that names
    // neither language is reported and passed over.
    static QString choose(const QString &requested, const QString &environment, const QString &localeName);

    // The locale the desktop gives for messages: on Unix the first of
    // LC_ALL, LC_MESSAGES and LANG that is set; elsewhere the system's
    // first user-interface language.
    static QString desktopLocaleName();

    // The compiled-in catalogs of a language, the program's own first.
    // English needs none of the framework's: its own texts are English.
    static QStringList catalogs(const QString &language);

    // Loads and installs the catalogs of a language; they stay installed
    // as long as the returned translators live.
    static std::vector<std::unique_ptr<QTranslator>> installCatalogs(const QString &language);
};
