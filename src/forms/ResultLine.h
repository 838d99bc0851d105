// A result line shown whole: a line too wide for its place in the results frame is drawn smaller,
// and below a size that stays readable it wraps at its blanks, so no digit is ever cut off.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QLabel;

// The smallest font, in pixels, a result line is drawn in before it wraps.
inline constexpr int SmallestResultPixels = 11;

// Shows text, its first prefixLength characters the line's prefix and the rest its number, in
// label, whose top left corner stays where it is, within area (in the label's parent): in the
// designed font when it fits on one line, else in the largest smaller one that fits, down to
// SmallestResultPixels, else wrapped at that size. The label's text is the whole line in every
// case. fitted is the area the label was last fitted into, kept by the caller (empty at first):
// the same text in the same area changes nothing, and asks for no paint.
//   "Relation of deviathes : 2047424069632.000" in 307 pixels -> 15 pixels, one line
void ShowResultLine(QLabel& label, QRect& fitted, const QString& text, qsizetype prefixLength,
                    const QRect& area, const QFont& designed);
