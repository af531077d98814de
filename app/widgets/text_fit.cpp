#include "widgets/text_fit.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

qreal TextFit::widestLine(const QString &text, bool styled, const QFont &font, qreal width)
{
    if (styled) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setHtml(text);
        document.setTextWidth(std::max<qreal>(0, width));
        return document.idealWidth();
    }
    // As a plain Text lays its text out: line breaks as line separators.
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(0, width));
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

qreal TextFit::widestLine(const QString &text, bool styled, int pixelSize, int weight, qreal letterSpacing,
                          qreal width)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return widestLine(text, styled, font, width);
}
