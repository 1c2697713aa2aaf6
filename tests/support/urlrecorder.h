#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// While it lives, takes what the program asks the desktop to open for one
// URL scheme, instead of starting a browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    explicit UrlRecorder(const QString &scheme = QStringLiteral("https"));
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);

private:
    QString m_scheme;
};
