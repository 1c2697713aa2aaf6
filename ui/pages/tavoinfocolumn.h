#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class CustIconButton;
class CustPixmapLabel;
class QLabel;

// The right column of the configuration pages (device slot pages, local
// configuration pages and the local page's empty state): links to the
// product page and the tutorial, the picture of the keypad, the
// factory-reset button and the version. The owner passes its texts already
// translated, so that each page keeps its own translation context.
class TavoInfoColumn : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        QString about;   // "about tavo"
        QString course;  // "course"
        QString reset;   // "reset config"
        QString version; // "version v2"
    };

    // A reset button made beforehand by the owner (with makeResetButton) is
    // taken into the column; without one the column makes its own.
    TavoInfoColumn(QWidget *parent, const Texts &texts, CustIconButton *resetButton = nullptr);

    // The factory-reset button: icon ":/img/icon-tishi", the text, font size 10.
    static CustIconButton *makeResetButton(QWidget *parent, const QString &text);

    // The pages the about and course buttons open in the default browser.
    static QUrl productPageUrl();
    static QUrl tutorialPageUrl();

    CustIconButton *aboutButton() const { return m_aboutButton; }
    CustIconButton *courseButton() const { return m_courseButton; }
    CustIconButton *resetButton() const { return m_resetButton; }
    CustPixmapLabel *illustration() const { return m_illustration; }
    QLabel *versionLabel() const { return m_versionLabel; }

private:
    CustIconButton *m_aboutButton = nullptr;
    CustIconButton *m_courseButton = nullptr;
    CustPixmapLabel *m_illustration = nullptr;
    CustIconButton *m_resetButton = nullptr;
    QLabel *m_versionLabel = nullptr;
};
