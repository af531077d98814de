#pragma once

#include <QList>
#include <QString>

// Finds the English texts that the code passes to the translation lookups,
// so that the catalogue check can tell which ones still lack translations.
//
// C++: t(…), rt(…), at(…) and tKey(…) called as free functions (not after
// "." or "->", which rules out list.at(3) and obj.at("key")); QML: Tr.t,
// Tr.rt, Tr.at and Tr.key. Only calls whose whole argument is a literal
// count: "…", u"…"_s, R"(…)", QStringLiteral("…"), adjacent C++ literals,
// QML literals joined by +. Comments are skipped.
namespace literalscan {

enum class Language { Cpp, Qml };

struct Found
{
    QString lookup; // "t", "rt" or "at" (tKey / Tr.key count as "t")
    QString text;   // the literal, escapes decoded
    int line = 0;   // 1-based

    bool operator==(const Found &other) const = default;
};

QList<Found> scan(const QString &source, Language language);

} // namespace literalscan
