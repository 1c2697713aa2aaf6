#pragma once

#include <QString>

class QWidget;

// What the loading dialog and the mask show while a task runs: the loading
// animation above a text.
class LoadingBlock
{
public:
    // Lays out on host, in a vertical box without margins or spacing: 28
    // pixels, the 32 x 32 animation ":/img/gif-loading" (running while
    // on view), 16 pixels, the text as plain text with textStyle, a stretch; both
    // centred.
    static void build(QWidget *host, const QString &text, const QString &textStyle);
};
