#pragma once

#include "json_util.h"
#include "meta_data.h"
#include "reveal_request.h"

// Builds the reading document for a checked reveal request. The same request always
// gives the same document.
class ReadingBuilder {
public:
    explicit ReadingBuilder(const MetaData &meta) : m_meta(meta) { }
    Json build(const RevealRequest &request) const;

private:
    const MetaData &m_meta;
};
