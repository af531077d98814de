#pragma once

#include "utils/json_read.h"

#include <memory>

// One answer of the reading service: the decoded JSON object (a reading
// document or the metadata) and whether it is a saved copy shown because
// the service could not be reached. Immutable and cheap to copy: copies
// share the document.
class Reading {
public:
    // The empty object, fresh.
    Reading();
    Reading(jsonread::Json data, bool offline);

    const jsonread::Json &data() const { return *m_data; }
    // The document itself, for a holder that keeps it without a copy.
    std::shared_ptr<const jsonread::Json> shared() const { return m_data; }
    bool offline() const { return m_offline; }

private:
    std::shared_ptr<const jsonread::Json> m_data;
    bool m_offline = false;
};
