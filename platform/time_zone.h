// The system's time-zone identity: the host zone name and the canonical form of zone names.
#pragma once

#include <string>
#include <string_view>

namespace yorl::platform {

// The zone name the system reports for local time (for example "Europe/Berlin" or "UTC");
// empty when the system reports none.
std::string hostTimeZoneName();

// The canonical identity of a zone name as the system's zone database knows it (aliases such
// as "UTC" and "Etc/Universal" share one); empty for a name the database does not know.
std::string canonicalTimeZoneId(std::string_view name);

}  // namespace yorl::platform
