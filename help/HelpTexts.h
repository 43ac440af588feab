#pragma once

#include "game/Rules.h"

#include <QColor>
#include <QStringList>

// The instructions of a training area: a heading in its colour and the lines
// of text, broken where the language reads best (Japanese at most twelve
// full-width characters a line).
struct HelpText {
    QString heading;
    QColor colour;
    QStringList lines;
};

const HelpText& helpText(TrainArea area);

// The widest line the text is fitted to.
QString helpReferenceLine();
