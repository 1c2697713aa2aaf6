/*
 * A 302 x 132 loading dialog closed only by its owner; LoadingBlock::build fills its inner panel
 * with the given label style.
 */
#include "ui/dialogs/custloadingdialog.h"

#include "ui/controls/loadingblock.h"

#include <QFrame>

CustLoadingDialog::CustLoadingDialog(QWidget *parent, const QString &text)
    : CustDialog(parent, QSize(302, 132), OwnerCloses)
{
    LoadingBlock::build(innerFrame(), text,
                        QStringLiteral("QLabel{border:none;color:#333333;background:transparent;font-size:14px;"
                                       "font-family:Microsoft YaHei;}"));
}
