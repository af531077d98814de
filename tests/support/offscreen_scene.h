#pragma once

// Pieces of the application's QML module built on their own, from a few
// lines of QML written in the test: "import QtQuick" and "import Kalvora"
// go in front of the text, and the engine is prepared as the application
// prepares it (module paths, fonts, translations).

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QVariantMap>

class QImage;
class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickView;

namespace testsupport {

// Builds `qml` in `engine` with the given initial properties. The caller
// owns the object; null when it could not be built, with the component's
// errors in `error` (and in the test log).
QObject *createFromModule(QQmlEngine &engine, const QByteArray &qml, const QVariantMap &initial = {},
                          QString *error = nullptr);

// Prepares the engine of `view` (a new view), builds `qml` in it as the
// view's content, sizes the view (and the root item, when it has no size
// of its own) to `size`, shows it and waits until it is exposed. Returns the
// root item; null when the scene could not be built or shown, with the
// reason in `error` (and in the test log). The root item belongs to `view`.
QQuickItem *showScene(QQuickView &view, const QByteArray &qml, QSize size, const QVariantMap &initial = {},
                      QString *error = nullptr);

// How many pixels of the `width` columns on the left of `shot` differ by
// more than `tolerance` in a colour channel from those `offset` columns to
// their right: for scenes that show a reference left and what stands for it
// right.
int pixelsDifferingAcross(const QImage &shot, int width, int offset, int tolerance = 2);

} // namespace testsupport
