#include "ui/dialogs/webpageopener.h"

#include "ui/dialogs/custmsgdialog.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

bool WebPageOpener::open(QWidget *parent, const QUrl &url)
{
    if (QDesktopServices::openUrl(url))
        return true;
    qWarning() << "Could not open the web page" << url.toString();
    // The address on a line of its own, to select and copy. Shown without
    // a loop of its own: the buttons call this from their mouse press.
    auto *message =
        new CustMsgDialog(parent ? parent->window() : nullptr, tr("No browser could be opened. The page's address:") +
                                                                   QStringLiteral("\\n") + url.toString());
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setTextSelectable();
    message->open();
    return false;
}
