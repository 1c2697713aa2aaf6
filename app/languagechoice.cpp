/*
 * Chooses the program's language from the command line, then the environment variable, then the
 * desktop locale, and installs that language's translation catalogs. choose runs each candidate
 * through languageOf, and desktopLocaleName supplies its locale argument. catalogs and
 * installCatalogs turn the chosen code into installed translators, which stay active only while
 * the caller keeps the returned vector.
 */
#include "app/languagechoice.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QTranslator>

namespace {
const QString kChinese = QStringLiteral("zh");
const QString kEnglish = QStringLiteral("en");

// "zh", "en" (also as "zh_CN", "en-GB", "EN"...); empty for anything else.
QString languageOf(const QString &value)
{
    // Keeps the part before the first underscore, then before the first hyphen, lowercased: "
    // en-GB " gives "en", "zh_CN" gives "zh", and "de_DE" gives "de", which is rejected.
    const QString language = value.trimmed().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (language == kChinese || language == kEnglish)
        return language;
    return QString();
}

// A requested language; an unknown one is reported and passed over.
QString requestedLanguage(const QString &value, const char *where)
{
    const QString language = languageOf(value);
    if (language.isEmpty())
        qWarning() << "Unknown language" << value << "in" << where << "(zh or en)";
    return language;
}
} // namespace

QString LanguageChoice::choose(const QString &requested, const QString &environment, const QString &localeName)
{
    if (!requested.isEmpty()) {
        const QString language = requestedLanguage(requested, "--lang");
        if (!language.isEmpty())
            return language;
    }
    if (!environment.isEmpty()) {
        const QString language = requestedLanguage(environment, "TAVOKIT_LANG");
        if (!language.isEmpty())
            return language;
    }

    // "zh_CN.UTF-8", "C.UTF-8", "POSIX", "de_DE@euro"...
    const QString locale = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).toLower();
    // Example: "C.UTF-8" becomes "c" and gives Chinese; "de_DE@euro" becomes "de_de", whose
    // language "de" is neither, so English follows.
    if (locale.isEmpty() || locale == QLatin1String("c") || locale == QLatin1String("posix") ||
        languageOf(locale) == kChinese)
        return kChinese;
    return kEnglish;
}

QString LanguageChoice::desktopLocaleName()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The first non-empty variable wins, so LC_ALL set to one language overrides a LANG naming
    // another.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QString();
#else
    const QStringList languages = QLocale::system().uiLanguages();
    // Falls back to the locale's own name when the system lists no interface languages.
    return languages.isEmpty() ? QLocale::system().name() : languages.first();
#endif
}

QStringList LanguageChoice::catalogs(const QString &language)
{
    if (language == kEnglish)
        return {QStringLiteral(":/qm/QuorinTavokitStringEN")};
    // Any code other than "en" gets the Chinese catalogs; choose only ever returns "zh" or "en".
    return {QStringLiteral(":/qm/QuorinTavokitStringCN"), QStringLiteral(":/qm/qt_zh_CN")};
}

std::vector<std::unique_ptr<QTranslator>> LanguageChoice::installCatalogs(const QString &language)
{
    qDebug() << "Language:" << language;
    std::vector<std::unique_ptr<QTranslator>> installed;
    for (const QString &path : catalogs(language)) {
        // A catalog that does not load leaves its texts as they are.
        auto catalog = std::make_unique<QTranslator>();
        // Only a catalog that both loaded and installed is kept; a failed one is destroyed at the
        // end of its iteration.
        if (catalog->load(path) && QCoreApplication::installTranslator(catalog.get()))
            installed.push_back(std::move(catalog));
    }
    return installed;
}
