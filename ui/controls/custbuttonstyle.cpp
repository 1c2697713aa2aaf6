/*
 * Holds the style sheets and the row layout for the program's white and blue push buttons. apply
 * fixes a button's size and cursor and sets the sheet that style picks; buttonRow places a pair
 * that is already styled.
 */
#include "ui/controls/custbuttonstyle.h"

#include <QAbstractButton>
#include <QHBoxLayout>

QString CustButtonStyle::whiteStyle()
{
    return QStringLiteral("QPushButton{border:1px solid #b5b5b5;border-radius:4px;color:#333333;background:#ffffff;"
                          "font-size:14px;font-family:Microsoft YaHei;}"
                          "QPushButton:hover{border:1px solid #0bcdff;color:#0bcdff;}");
}

QString CustButtonStyle::blueStyle()
{
    return QStringLiteral("QPushButton{border:none;border-radius:4px;color:#ffffff;background:#0bcdff;"
                          "font-size:14px;font-family:Microsoft YaHei;}"
                          "QPushButton:hover{background:#00b3e2;}");
}

QString CustButtonStyle::style(Look look)
{
    // Any look other than White, which means Blue, gets the blue sheet.
    return look == Look::White ? whiteStyle() : blueStyle();
}

void CustButtonStyle::apply(QAbstractButton *button, Look look)
{
    button->setFixedSize(84, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style(look));
}

QHBoxLayout *CustButtonStyle::buttonRow(QAbstractButton *white, QAbstractButton *blue)
{
    // The layout is created without a parent; the caller owns it until it adds it to another
    // layout or sets it on a widget.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(white);
    row->addSpacing(34);
    row->addWidget(blue);
    row->addStretch();
    return row;
}
