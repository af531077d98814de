#pragma once

// Test entry point: every test runs against throw-away HOME and XDG folders,
// so the real preferences store and data folders of the user are never
// touched, and each run starts from nothing.
//
//   KALVORA_TEST_MAIN(TestFamily)   // instead of QTEST_MAIN

#include <QGuiApplication>
#include <QString>
#include <QTest>

namespace testsupport {

// Creates a temporary folder and points HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR and TMPDIR into it.
// Returns the folder; it is removed when the process ends normally.
QString isolateHome();

// Runs headless unless told otherwise: the offscreen platform, the software
// scene graph and no platform chatter, each only where the environment does
// not set it already.
void defaultEnvironment();

// Folder of the source tree (tests read fixtures from it); built in.
QString sourceDir();

// The bytes of tests/fixtures/readings/<name>.json; a missing fixture ends
// the test run, since every later check would be meaningless.
QByteArray readingFixture(const QString &name);

} // namespace testsupport

#define KALVORA_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        testsupport::defaultEnvironment();                                                         \
        testsupport::isolateHome();                                                                \
        kalvora_test_identity();                                                                   \
        QGuiApplication app(argc, argv);                                                           \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

void kalvora_test_identity();
