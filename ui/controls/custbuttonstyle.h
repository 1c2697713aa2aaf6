#pragma once

#include <QString>

class QAbstractButton;
class QHBoxLayout;

// The two dialog and page buttons the program repeats everywhere: 84 x 28,
// pointing-hand cursor, 14px Microsoft YaHei, corner radius 4px. The white
// one (secondary: cancel, delete, edit) has a grey border that turns accent
// under the mouse; the blue one (primary: create, accept, apply) is accent
// and darkens under the mouse.
class CustButtonStyle
{
public:
    enum class Look { White, Blue };

    static QString whiteStyle();
    static QString blueStyle();
    static QString style(Look look);

    // Fixed size 84 x 28, pointing-hand cursor and the look's style sheet.
    static void apply(QAbstractButton *button, Look look);

    // The dialogs' button row, without margins: a stretch, the white button,
    // 34 pixels, the blue button, a stretch.
    static QHBoxLayout *buttonRow(QAbstractButton *white, QAbstractButton *blue);
};
