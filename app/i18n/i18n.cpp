#include "i18n.h"

QCoro::Task<> initI18n() { co_return; }
QString t(const QString &text) { return text; }
QString rt(const QString &text) { return text; }
QString at(const QString &text) { return text; }
QCoro::Task<> setLang(QString) { co_return; }
QString appLang() { return QStringLiteral("en"); }
