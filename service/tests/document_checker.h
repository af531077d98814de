#pragma once

#include "json_util.h"

#include <QDate>
#include <QStringList>

// Checks a reading document against every key the application reads, with its JSON type
// and range. Returns one line per problem; empty when the document is complete.
struct ReadingExpectation {
    int members = 1;
    QDate month; // the requested month: fc has one column per day of it
    bool business = false; // biz_align present
};

QStringList checkReading(const Json &doc, const ReadingExpectation &expect);
