// Pictures of the windows drawn from vector sources: each size is rendered at the pixel ratio of
// the screen it is shown on, so that a picture stays sharp at 200 % where a bitmap would be
// enlarged into blocks or blurred.
#pragma once

#include <QIcon>
#include <QString>

// An icon of the SVG file (a resource such as ":/images/details.svg"), rendered when a size is
// first asked for; the disabled and other modes are the style's, from the normal rendering.
//   SvgIcon(":/images/details.svg").pixmap(QSize(11, 11), 2.0) -> 22 x 22 pixels, ratio 2,
//   drawn at that size from the vector source
QIcon SvgIcon(const QString& file);
