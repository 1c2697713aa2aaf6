#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

// A private documents folder for one test: the process-wide paths point into
// a temporary folder (with the data folder created), so no test touches the
// user's files. Optionally installs one of the program's catalogs.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    bool isValid() const { return m_dir.isValid(); }
    QString documentsFolder() const { return m_dir.path(); }

    // Loads the program's catalog of a language, "zh" (":/qm/QuorinTavokitStringCN")
    // or "en" (":/qm/QuorinTavokitStringEN"), into the application, in place
    // of one installed before; false when it fails.
    bool installCatalog(const QString &language = QStringLiteral("zh"));
    void removeCatalog();

    // Every line of the log file, without the line ends.
    QStringList logLines() const;
    // The message of every Debug line, without time stamp and source
    // position; other lines are left out.
    QStringList logMessages() const;
    void clearLog() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QTranslator> m_translator;
    QString m_catalog;
};
