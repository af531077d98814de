#pragma once

// STEP(call): runs a helper that checks as it goes (QVERIFY, QCOMPARE inside
// a void function), and ends the calling test function when it failed.
//
//   STEP(click(item(u"saveButton"_s)));

#include <QTest>

#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)
