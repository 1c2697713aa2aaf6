/*
 * Schedules a check that reads the first line of the active modal CustMsgDialog and presses its ok
 * button, recording a placeholder text when either is missing.
 */
#include "tests/support/messagecatcher.h"

#include "ui/dialogs/custmsgdialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

void MessageCatcher::expectOne()
{
    // A zero-delay timer fires only once control is back in an event loop, such as the dialog's
    // own modal one.
    QTimer::singleShot(0, this, [this] {
        auto *message = qobject_cast<CustMsgDialog *>(QApplication::activeModalWidget());
        if (!message) {
            texts << QStringLiteral("(no message dialog)");
            return;
        }
        auto *line = message->findChild<QLabel *>(QStringLiteral("messageLine0"));
        texts << (line ? line->text() : QStringLiteral("(no message line)"));
        auto *ok = message->findChild<QPushButton *>(QStringLiteral("okButton"));
        if (ok)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            message->done(QDialog::Rejected); // never leave a test hanging in its loop
    });
}
