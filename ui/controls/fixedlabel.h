#pragma once

#include <QLabel>

// A label whose size is fixed by its owner. Its size hints are that size,
// so a layout placing it does not lay its text out to ask for them (which
// the label does again when it paints); a table of slot rows holds some
// sixty such labels.
class FixedLabel : public QLabel
{
    Q_OBJECT

public:
    FixedLabel(int width, int height, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
