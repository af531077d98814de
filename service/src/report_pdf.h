#pragma once

#include "json_util.h"
#include "lang.h"

#include <QByteArray>
#include <QDate>

#include <optional>
#include <string>

// Draws a report (see ReportBlocks) as an A4 PDF: a cover, then the blocks flowing over as
// many pages as they need, with a running head and page numbers. Text of every script is
// shaped by Qt with the Noto Sans families, so Hindi pages embed a Devanagari font.
//
// Needs a QGuiApplication (fonts come from the platform). Drawing is serialised: one report
// is drawn at a time in the process, whatever thread asks.
class ReportPdf {
public:
    // The acharya's closing words, printed at the end of an edited report.
    struct Closing {
        std::string note;
        std::string acharya;
        QDate date;
    };

    static QByteArray render(const std::string &title, const std::string &subtitle, const Json &blocks, Lang lang,
                             const std::optional<Closing> &closing = std::nullopt);
};
