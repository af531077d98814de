#pragma once

#include "json_util.h"
#include "lang.h"

#include <QByteArray>

// The lists the member form offers (cities, premises slots, directions, zones, padas),
// in English as packaged with the application, or with Hindi names.
class MetaData {
public:
    static const MetaData &builtIn();
    static MetaData fromJson(const QByteArray &english, const QByteArray &hindiNames);

    const Json &english() const { return m_en; }
    const Json &forLang(Lang lang) const { return lang.hi ? m_hi : m_en; }

    // Names in the reading's language, looked up by code; the code itself when unknown.
    std::string slotLabel(const std::string &key, Lang lang) const;
    std::string directionName(const std::string &code, Lang lang) const;
    bool isDirection(const std::string &code) const;
    bool isGate(const std::string &name) const;

private:
    Json m_en;
    Json m_hi;
};
