#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Measures for labels that shrink to fit (FitLabel).
class TextFit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The width of the widest line of `text` set in `font` and wrapped
    // between words at `width`: more than `width` where one word is wider
    // than the line. As a plain Text's contentWidth would be.
    // Styled text (bold, a colour, line breaks) is measured as drawn.
    static qreal widestLine(const QString &text, bool styled, const QFont &font, qreal width);
    // The same in the application's font at `pixelSize`, `weight` and
    // `letterSpacing` (in pixels), as a label that sets only those is drawn.
    Q_INVOKABLE static qreal widestLine(const QString &text, bool styled, int pixelSize, int weight,
                                        qreal letterSpacing, qreal width);
};
