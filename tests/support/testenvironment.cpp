/*
 * Sets up a test's private documents folder and its translation catalog. The constructor turns on
 * Qt's test paths, points AppPaths at the temporary folder and creates the data folder there. The
 * translator is owned here and is taken out of the application before it is freed, both when it is
 * replaced and in the destructor. The log readers read the log file as it is on disk at the moment
 * of the call.
 */
#include "tests/support/testenvironment.h"

#include "model/apppaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

TestEnvironment::TestEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    AppPaths::setDocumentsFolder(m_dir.path());
    QDir().mkpath(AppPaths::dataFolder());
}

TestEnvironment::~TestEnvironment()
{
    removeCatalog();
}

bool TestEnvironment::installCatalog(const QString &language)
{
    const QString catalog = language == QLatin1String("en") ? QStringLiteral(":/qm/QuorinTavokitStringEN")
                                                            : QStringLiteral(":/qm/QuorinTavokitStringCN");
    // Asking again for the catalog that is already installed keeps the translator as it is,
    // without installing it a second time.
    if (m_translator && m_catalog == catalog)
        return true;
    removeCatalog();
    auto translator = std::make_unique<QTranslator>();
    // After a failed load the old catalog is already removed and m_translator is null, so the next
    // call loads the file anew.
    if (!translator->load(catalog))
        return false;
    m_catalog = catalog;
    QCoreApplication::installTranslator(translator.get());
    // The translator is installed before it moves into the member; the pointer does not change, so
    // removeCatalog() later hands the same object to removeTranslator().
    m_translator = std::move(translator);
    return true;
}

void TestEnvironment::removeCatalog()
{
    if (!m_translator)
        return;
    QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

QStringList TestEnvironment::logLines() const
{
    QFile file(AppPaths::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // Lines end in CR LF, and a trailing end leaves one empty last piece, which is dropped below:
    // "a\r\nb\r\n" gives two lines.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList TestEnvironment::logMessages() const
{
    static const QString marker = QStringLiteral(" Debug: ");
    QStringList messages;
    for (const QString &line : logLines()) {
        // Only the text after the first " Debug: " counts: "12:00 x.cpp:3 Debug: hello" gives
        // "hello".
        const int at = line.indexOf(marker);
        if (at != -1)
            messages.append(line.mid(at + marker.size()));
    }
    return messages;
}

void TestEnvironment::clearLog() const
{
    QFile file(AppPaths::logFilePath());
    // Opening with Truncate empties the file; nothing is written.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}
