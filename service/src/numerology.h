#pragma once

#include <QDate>
#include <string>
#include <vector>

// Pythagorean and Chaldean numerology: name numbers, birth and life-path numbers and the
// personal year, month and day cycles.
namespace numerology {

// Digit sum repeated down to 1..9; 11, 22 and 33 are kept when keepMaster is true. 0 stays 0.
int reduce(long long n, bool keepMaster = false);
// The root 1..9 of any number, master numbers folded (11 -> 2).
int root(int n);

// The spelling a name is counted in: letters of other scripts transliterated to Latin and
// accents folded, so "Renée" counts as "Renee" and "आशा" as "asa". ASCII text comes back as is.
std::string countedSpelling(const std::string &utf8);
// Whether the counted spelling of a text has a letter A..Z at all.
bool hasLetters(const std::string &utf8);

// The sums and numbers below count the counted spelling of their text.
int pythagoreanSum(const std::string &utf8);
int chaldeanSum(const std::string &utf8); // letters and digits both count
int pythagoreanNumber(const std::string &name);
int chaldeanNumber(const std::string &name);

int birthNumber(QDate dob); // the day of birth reduced
int lifePath(QDate dob); // all digits of the date reduced, master numbers kept
int personalYear(QDate dob, int year);
int personalMonth(QDate dob, int year, int month);
int personalDay(QDate dob, QDate day);
int digitRoot(const std::string &text); // sum of the digits of a text, reduced (0 when none)

// Numbers friendly to a root number, by the natural friendship of their ruling planets.
std::vector<int> friends(int number);
bool isEnemy(int a, int b);
// Lucky numbers of a person: birth number, life-path root and the birth number's friends, sorted.
std::vector<int> luckyNumbers(QDate dob);

} // namespace numerology
