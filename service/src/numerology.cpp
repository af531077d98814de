#include "numerology.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <set>

namespace numerology {

namespace {
int digitSum(long long n)
{
    int s = 0;
    for (n = n < 0 ? -n : n; n > 0; n /= 10)
        s += int(n % 10);
    return s;
}

int pythagoreanValue(char c)
{
    if (c >= 'a' && c <= 'z')
        return (c - 'a') % 9 + 1;
    return 0;
}

int chaldeanValue(char c)
{
    // A I J Q Y = 1, B K R = 2, C G L S = 3, D M T = 4, E H N X = 5, U V W = 6, O Z = 7, F P = 8.
    static const int table[26]
        = {1, 2, 3, 4, 5, 8, 3, 5, 1, 1, 2, 3, 4, 5, 7, 8, 1, 2, 3, 4, 6, 6, 6, 5, 1, 7};
    if (c >= 'a' && c <= 'z')
        return table[c - 'a'];
    if (c >= '0' && c <= '9')
        return c - '0';
    return 0;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isAscii(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Any script to Latin, then Latin to plain ASCII letters. A transliterator is not safe to share
// between threads, so each thread builds its own; null when the ICU data cannot be loaded.
icu::Transliterator *toAscii()
{
    thread_local const std::unique_ptr<icu::Transliterator> instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(t) : nullptr;
    }();
    return instance.get();
}
} // namespace

std::string countedSpelling(const std::string &utf8)
{
    if (isAscii(utf8))
        return utf8;
    icu::Transliterator *t = toAscii();
    if (!t)
        return utf8;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    t->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool hasLetters(const std::string &utf8)
{
    const std::string counted = countedSpelling(utf8);
    return std::any_of(counted.begin(), counted.end(), [](char c) { return pythagoreanValue(lower(c)) > 0; });
}

int reduce(long long n, bool keepMaster)
{
    long long v = n < 0 ? -n : n;
    while (v > 9) {
        if (keepMaster && (v == 11 || v == 22 || v == 33))
            return int(v);
        v = digitSum(v);
    }
    return int(v);
}

int root(int n)
{
    return reduce(n, false);
}

int pythagoreanSum(const std::string &utf8)
{
    int s = 0;
    for (char c : countedSpelling(utf8))
        s += pythagoreanValue(lower(c));
    return s;
}

int chaldeanSum(const std::string &utf8)
{
    int s = 0;
    for (char c : countedSpelling(utf8))
        s += chaldeanValue(lower(c));
    return s;
}

int pythagoreanNumber(const std::string &name)
{
    return reduce(pythagoreanSum(name));
}
int chaldeanNumber(const std::string &name)
{
    return reduce(chaldeanSum(name));
}

int birthNumber(QDate dob)
{
    return reduce(dob.day());
}

int lifePath(QDate dob)
{
    return reduce(digitSum(dob.year()) + digitSum(dob.month()) + digitSum(dob.day()), true);
}

int personalYear(QDate dob, int year)
{
    return reduce(reduce(dob.day()) + reduce(dob.month()) + reduce(year));
}

int personalMonth(QDate dob, int year, int month)
{
    return reduce(personalYear(dob, year) + month);
}

int personalDay(QDate dob, QDate day)
{
    return reduce(personalMonth(dob, day.year(), day.month()) + day.day());
}

int digitRoot(const std::string &text)
{
    int s = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            s += c - '0';
    return reduce(s);
}

std::vector<int> friends(int number)
{
    // 1 Sun, 2 Moon, 3 Jupiter, 4 Rahu, 5 Mercury, 6 Venus, 7 Ketu, 8 Saturn, 9 Mars.
    switch (root(number)) {
    case 1:
        return {2, 3, 9};
    case 2:
        return {1, 5};
    case 3:
        return {1, 2, 9};
    case 4:
        return {5, 6, 8};
    case 5:
        return {1, 6};
    case 6:
        return {5, 8};
    case 7:
        return {2, 3, 9};
    case 8:
        return {5, 6};
    case 9:
        return {1, 2, 3};
    default:
        return {};
    }
}

bool isEnemy(int a, int b)
{
    static const std::set<std::pair<int, int>> enemies
        = {{1, 6}, {1, 8}, {2, 4}, {2, 8}, {3, 5}, {3, 6}, {4, 1}, {4, 2}, {4, 9},
           {5, 2}, {6, 1}, {6, 2}, {7, 8}, {8, 1}, {8, 2}, {8, 9}, {9, 5}, {9, 8}};
    return enemies.count({root(a), root(b)}) > 0 || enemies.count({root(b), root(a)}) > 0;
}

std::vector<int> luckyNumbers(QDate dob)
{
    std::set<int> s;
    const int b = birthNumber(dob);
    s.insert(b);
    s.insert(root(lifePath(dob)));
    for (int f : friends(b))
        s.insert(f);
    return {s.begin(), s.end()};
}

} // namespace numerology
