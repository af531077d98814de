#pragma once

#include <QString>

// What a screen reader says for a square of a score matrix or a heat map:
// what a sighted user reads from the square's place (whose score, which
// pillar or day) and the score itself, in the current language.
namespace cellnames {

// "Asha Verma, Health, Over All: 7 out of 10". `scope` (a discipline or
// "Over All") is already translated; `pillar` is the name the service sent.
QString score(const QString &who, const QString &pillar, const QString &scope, qint64 score);

// "Asha Verma, 5 December: 6.8", the score as sent; `when` is already
// translated.
QString forecast(const QString &who, const QString &when, const QString &score);

} // namespace cellnames
