/*
 * A fixed-size label. Both size hints return minimumSize, which setFixedSize makes equal to the
 * given size.
 */
#include "ui/controls/fixedlabel.h"

FixedLabel::FixedLabel(int width, int height, QWidget *parent) : QLabel(parent)
{
    setFixedSize(width, height);
}

QSize FixedLabel::sizeHint() const
{
    return minimumSize();
}

QSize FixedLabel::minimumSizeHint() const
{
    return minimumSize();
}
