#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;

// Shown on the welcome page in place of its status row when the keypad is
// connected but this user may not open its node: what is wrong, the exact
// fix, a button that copies the commands, and the system's own words.
class AccessDeniedPanel : public QFrame
{
    Q_OBJECT

public:
    // The commands that make udev apply Tavokit's rule to a keypad already
    // connected. The README gives the same two lines.
    static const char *const kUdevCommands;
    // How long the copy button says that it copied.
    static constexpr int kCopiedFeedbackMs = 2000;

    explicit AccessDeniedPanel(QWidget *parent = nullptr);

    // The node refused and the library's text for the refusal.
    void setDenial(const QString &node, const QString &error);
    QString detail() const;

    QPushButton *copyButton() const { return m_copyButton; }

private:
    static QString copyText();
    void copyCommands();

    QLabel *m_titleLabel = nullptr;
    QLabel *m_explanationLabel = nullptr;
    QLabel *m_commandsLabel = nullptr;
    QPushButton *m_copyButton = nullptr;
    QLabel *m_detailLabel = nullptr;
    QLabel *m_footnoteLabel = nullptr;
};
