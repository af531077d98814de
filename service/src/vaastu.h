#pragma once

#include "lang.h"
#include "meta_data.h"

#include <array>
#include <map>
#include <string>
#include <vector>

// Vaastu scoring of a member's premises: each slot's direction against its classical
// placements, and the quality of the main door's pada.
namespace vaastu {

struct Finding {
    std::string slot; // slot label in the reading's language
    std::string where; // direction name in the reading's language
    std::string remedy;
};

struct SlotScore {
    std::string key;
    std::string code;
    double score; // 1 .. 10
};

struct Result {
    bool fromPremises = false;
    std::array<double, 4> pillars{}; // Health, Wealth, Relationship, Spirituality
    std::vector<SlotScore> placements;
    std::vector<Finding> findings;
    std::string gate; // main door pada, "" when not given
    double gateScore = 0; // 1 .. 10 when a gate is given
};

// Codes of the 16 zones in clockwise order from North.
extern const char *const zoneCodes[16];

bool knowsSlot(const std::string &key);
std::vector<std::string> slotKeys();
double slotScore(const std::string &key, const std::string &zoneCode); // 0 when unknown
double gateScore(const std::string &gateName); // 0 when unknown

// premises: slot key -> direction code, plus "entrance_pada" -> gate name; empty values are ignored.
Result score(const std::map<std::string, std::string> &premises, int birthNumber, const MetaData &meta,
             Lang lang);

} // namespace vaastu
