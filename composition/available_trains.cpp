/*
 * Converts the record to and from a JSON object with a single key; parse goes through readFrom, so
 * an object without that key still yields a record, with an empty list.
 */
#include "composition/available_trains.h"

#include "composition/record_fields.h"

namespace Velorin::Kivuto {

void AvailableTrains::toJson(engine::Json& j) const { engine::json::write(j, "availableTrains", availableTrains); }

bool AvailableTrains::readFrom(const engine::Json& j) {
    if (!j.is_object()) return false;
    return records::readField(j, "availableTrains", availableTrains);
}

std::optional<AvailableTrains> AvailableTrains::parse(std::string_view text) {
    auto j = engine::json::parse(text);
    AvailableTrains r;
    if (!j || !r.readFrom(*j)) return std::nullopt;
    return r;
}

}  // namespace Velorin::Kivuto
