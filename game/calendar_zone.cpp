// The calendar zones a game may count its days in, and the mapping of the system's zone onto them.
#include "game/calendar_zone.h"

#include <map>
#include <stdexcept>

#include "platform/time_zone.h"

namespace yorl {

namespace {

// IANA names sorted by byte value; each entry is held as pointer and length.
constexpr std::string_view kCalendarZones[] = {
    "Africa/Abidjan", "Africa/Accra", "Africa/Addis_Ababa", "Africa/Algiers", "Africa/Asmara",
    "Africa/Bamako", "Africa/Bangui", "Africa/Banjul", "Africa/Bissau", "Africa/Blantyre",
    "Africa/Brazzaville", "Africa/Bujumbura", "Africa/Cairo", "Africa/Casablanca", "Africa/Ceuta",
    "Africa/Conakry", "Africa/Dakar", "Africa/Dar_es_Salaam", "Africa/Djibouti", "Africa/Douala",
    "Africa/El_Aaiun", "Africa/Freetown", "Africa/Gaborone", "Africa/Harare", "Africa/Johannesburg",
    "Africa/Juba", "Africa/Kampala", "Africa/Khartoum", "Africa/Kigali", "Africa/Kinshasa", "Africa/Lagos",
    "Africa/Libreville", "Africa/Lome", "Africa/Luanda", "Africa/Lubumbashi", "Africa/Lusaka",
    "Africa/Malabo", "Africa/Maputo", "Africa/Maseru", "Africa/Mbabane", "Africa/Mogadishu",
    "Africa/Monrovia", "Africa/Nairobi", "Africa/Ndjamena", "Africa/Niamey", "Africa/Nouakchott",
    "Africa/Ouagadougou", "Africa/Porto-Novo", "Africa/Sao_Tome", "Africa/Tripoli", "Africa/Tunis",
    "Africa/Windhoek", "America/Adak", "America/Anchorage", "America/Anguilla", "America/Antigua",
    "America/Araguaina", "America/Argentina/Buenos_Aires", "America/Argentina/Catamarca",
    "America/Argentina/Cordoba", "America/Argentina/Jujuy", "America/Argentina/La_Rioja",
    "America/Argentina/Mendoza", "America/Argentina/Rio_Gallegos", "America/Argentina/Salta",
    "America/Argentina/San_Juan", "America/Argentina/San_Luis", "America/Argentina/Tucuman",
    "America/Argentina/Ushuaia", "America/Aruba", "America/Asuncion", "America/Atikokan", "America/Bahia",
    "America/Bahia_Banderas", "America/Barbados", "America/Belem", "America/Belize", "America/Blanc-Sablon",
    "America/Boa_Vista", "America/Bogota", "America/Boise", "America/Cambridge_Bay", "America/Campo_Grande",
    "America/Cancun", "America/Caracas", "America/Cayenne", "America/Cayman", "America/Chicago",
    "America/Chihuahua", "America/Ciudad_Juarez", "America/Costa_Rica", "America/Creston", "America/Cuiaba",
    "America/Curacao", "America/Danmarkshavn", "America/Dawson", "America/Dawson_Creek", "America/Denver",
    "America/Detroit", "America/Dominica", "America/Edmonton", "America/Eirunepe", "America/El_Salvador",
    "America/Fort_Nelson", "America/Fortaleza", "America/Glace_Bay", "America/Goose_Bay",
    "America/Grand_Turk", "America/Grenada", "America/Guadeloupe", "America/Guatemala", "America/Guayaquil",
    "America/Guyana", "America/Halifax", "America/Havana", "America/Hermosillo",
    "America/Indiana/Indianapolis", "America/Indiana/Knox", "America/Indiana/Marengo",
    "America/Indiana/Petersburg", "America/Indiana/Tell_City", "America/Indiana/Vevay",
    "America/Indiana/Vincennes", "America/Indiana/Winamac", "America/Inuvik", "America/Iqaluit",
    "America/Jamaica", "America/Juneau", "America/Kentucky/Louisville", "America/Kentucky/Monticello",
    "America/Kralendijk", "America/La_Paz", "America/Lima", "America/Los_Angeles", "America/Lower_Princes",
    "America/Maceio", "America/Managua", "America/Manaus", "America/Marigot", "America/Martinique",
    "America/Matamoros", "America/Mazatlan", "America/Menominee", "America/Merida", "America/Metlakatla",
    "America/Mexico_City", "America/Miquelon", "America/Moncton", "America/Monterrey", "America/Montevideo",
    "America/Montserrat", "America/Nassau", "America/New_York", "America/Nome", "America/Noronha",
    "America/North_Dakota/Beulah", "America/North_Dakota/Center", "America/North_Dakota/New_Salem",
    "America/Nuuk", "America/Ojinaga", "America/Panama", "America/Paramaribo", "America/Phoenix",
    "America/Port-au-Prince", "America/Port_of_Spain", "America/Porto_Velho", "America/Puerto_Rico",
    "America/Punta_Arenas", "America/Rankin_Inlet", "America/Recife", "America/Regina", "America/Resolute",
    "America/Rio_Branco", "America/Santarem", "America/Santiago", "America/Santo_Domingo",
    "America/Sao_Paulo", "America/Scoresbysund", "America/Sitka", "America/St_Barthelemy", "America/St_Johns",
    "America/St_Kitts", "America/St_Lucia", "America/St_Thomas", "America/St_Vincent",
    "America/Swift_Current", "America/Tegucigalpa", "America/Thule", "America/Tijuana", "America/Toronto",
    "America/Tortola", "America/Vancouver", "America/Whitehorse", "America/Winnipeg", "America/Yakutat",
    "Antarctica/Casey", "Antarctica/Davis", "Antarctica/DumontDUrville", "Antarctica/Macquarie",
    "Antarctica/Mawson", "Antarctica/McMurdo", "Antarctica/Palmer", "Antarctica/Rothera", "Antarctica/Syowa",
    "Antarctica/Troll", "Antarctica/Vostok", "Arctic/Longyearbyen", "Asia/Aden", "Asia/Almaty", "Asia/Amman",
    "Asia/Anadyr", "Asia/Aqtau", "Asia/Aqtobe", "Asia/Ashgabat", "Asia/Atyrau", "Asia/Baghdad",
    "Asia/Bahrain", "Asia/Baku", "Asia/Bangkok", "Asia/Barnaul", "Asia/Beirut", "Asia/Bishkek", "Asia/Brunei",
    "Asia/Chita", "Asia/Colombo", "Asia/Damascus", "Asia/Dhaka", "Asia/Dili", "Asia/Dubai", "Asia/Dushanbe",
    "Asia/Famagusta", "Asia/Gaza", "Asia/Hebron", "Asia/Ho_Chi_Minh", "Asia/Hong_Kong", "Asia/Hovd",
    "Asia/Irkutsk", "Asia/Jakarta", "Asia/Jayapura", "Asia/Jerusalem", "Asia/Kabul", "Asia/Kamchatka",
    "Asia/Karachi", "Asia/Kathmandu", "Asia/Khandyga", "Asia/Kolkata", "Asia/Krasnoyarsk",
    "Asia/Kuala_Lumpur", "Asia/Kuching", "Asia/Kuwait", "Asia/Macau", "Asia/Magadan", "Asia/Makassar",
    "Asia/Manila", "Asia/Muscat", "Asia/Nicosia", "Asia/Novokuznetsk", "Asia/Novosibirsk", "Asia/Omsk",
    "Asia/Oral", "Asia/Phnom_Penh", "Asia/Pontianak", "Asia/Pyongyang", "Asia/Qatar", "Asia/Qostanay",
    "Asia/Qyzylorda", "Asia/Riyadh", "Asia/Sakhalin", "Asia/Samarkand", "Asia/Seoul", "Asia/Shanghai",
    "Asia/Singapore", "Asia/Srednekolymsk", "Asia/Taipei", "Asia/Tashkent", "Asia/Tbilisi", "Asia/Tehran",
    "Asia/Thimphu", "Asia/Tokyo", "Asia/Tomsk", "Asia/Ulaanbaatar", "Asia/Urumqi", "Asia/Ust-Nera",
    "Asia/Vientiane", "Asia/Vladivostok", "Asia/Yakutsk", "Asia/Yangon", "Asia/Yekaterinburg", "Asia/Yerevan",
    "Atlantic/Azores", "Atlantic/Bermuda", "Atlantic/Canary", "Atlantic/Cape_Verde", "Atlantic/Faroe",
    "Atlantic/Madeira", "Atlantic/Reykjavik", "Atlantic/South_Georgia", "Atlantic/St_Helena",
    "Atlantic/Stanley", "Australia/Adelaide", "Australia/Brisbane", "Australia/Broken_Hill",
    "Australia/Darwin", "Australia/Eucla", "Australia/Hobart", "Australia/Lindeman", "Australia/Lord_Howe",
    "Australia/Melbourne", "Australia/Perth", "Australia/Sydney", "Etc/GMT", "Etc/GMT+1", "Etc/GMT+10",
    "Etc/GMT+11", "Etc/GMT+12", "Etc/GMT+2", "Etc/GMT+3", "Etc/GMT+4", "Etc/GMT+5", "Etc/GMT+6", "Etc/GMT+7",
    "Etc/GMT+8", "Etc/GMT+9", "Etc/GMT-1", "Etc/GMT-10", "Etc/GMT-11", "Etc/GMT-12", "Etc/GMT-13",
    "Etc/GMT-14", "Etc/GMT-2", "Etc/GMT-3", "Etc/GMT-4", "Etc/GMT-5", "Etc/GMT-6", "Etc/GMT-7", "Etc/GMT-8",
    "Etc/GMT-9", "Etc/UTC", "Europe/Amsterdam", "Europe/Andorra", "Europe/Astrakhan", "Europe/Athens",
    "Europe/Belgrade", "Europe/Berlin", "Europe/Bratislava", "Europe/Brussels", "Europe/Bucharest",
    "Europe/Budapest", "Europe/Busingen", "Europe/Chisinau", "Europe/Copenhagen", "Europe/Dublin",
    "Europe/Gibraltar", "Europe/Guernsey", "Europe/Helsinki", "Europe/Isle_of_Man", "Europe/Istanbul",
    "Europe/Jersey", "Europe/Kaliningrad", "Europe/Kirov", "Europe/Kyiv", "Europe/Lisbon", "Europe/Ljubljana",
    "Europe/London", "Europe/Luxembourg", "Europe/Madrid", "Europe/Malta", "Europe/Mariehamn", "Europe/Minsk",
    "Europe/Monaco", "Europe/Moscow", "Europe/Oslo", "Europe/Paris", "Europe/Podgorica", "Europe/Prague",
    "Europe/Riga", "Europe/Rome", "Europe/Samara", "Europe/San_Marino", "Europe/Sarajevo", "Europe/Saratov",
    "Europe/Simferopol", "Europe/Skopje", "Europe/Sofia", "Europe/Stockholm", "Europe/Tallinn",
    "Europe/Tirane", "Europe/Ulyanovsk", "Europe/Vaduz", "Europe/Vatican", "Europe/Vienna", "Europe/Vilnius",
    "Europe/Volgograd", "Europe/Warsaw", "Europe/Zagreb", "Europe/Zurich", "Indian/Antananarivo",
    "Indian/Chagos", "Indian/Christmas", "Indian/Cocos", "Indian/Comoro", "Indian/Kerguelen", "Indian/Mahe",
    "Indian/Maldives", "Indian/Mauritius", "Indian/Mayotte", "Indian/Reunion", "Pacific/Apia",
    "Pacific/Auckland", "Pacific/Bougainville", "Pacific/Chatham", "Pacific/Chuuk", "Pacific/Easter",
    "Pacific/Efate", "Pacific/Fakaofo", "Pacific/Fiji", "Pacific/Funafuti", "Pacific/Galapagos",
    "Pacific/Gambier", "Pacific/Guadalcanal", "Pacific/Guam", "Pacific/Honolulu", "Pacific/Kanton",
    "Pacific/Kiritimati", "Pacific/Kosrae", "Pacific/Kwajalein", "Pacific/Majuro", "Pacific/Marquesas",
    "Pacific/Midway", "Pacific/Nauru", "Pacific/Niue", "Pacific/Norfolk", "Pacific/Noumea",
    "Pacific/Pago_Pago", "Pacific/Palau", "Pacific/Pitcairn", "Pacific/Pohnpei", "Pacific/Port_Moresby",
    "Pacific/Rarotonga", "Pacific/Saipan", "Pacific/Tahiti", "Pacific/Tarawa", "Pacific/Tongatapu",
    "Pacific/Wake", "Pacific/Wallis",
};

constexpr std::size_t kCalendarZoneCount = std::size(kCalendarZones);
// Positions in the table are what calendarZoneIndex hands out, so inserting or removing a name
// shifts the index of every name after it. The fixed count stops the build when the length
// changes; it notices neither a replaced name nor one out of order.
static_assert(kCalendarZoneCount == 445);

// Byte-wise order: a lower common prefix, or an equal prefix and a shorter entry, comes first.
bool entryBefore(std::string_view entry, std::string_view name) {
  // Only the bytes both texts have can be compared; the length decides afterwards. The order must
  // be the one the table is sorted by, because the binary search relies on it.
  const std::size_t common = entry.size() < name.size() ? entry.size() : name.size();
  for (std::size_t i = 0; i < common; ++i) {
    // Plain char may be signed, which would put bytes from 128 up before the ASCII letters.
    // Comparing them unsigned keeps one order on every platform. It also gives the table's
    // punctuation order: '+' is 43, '-' is 45 and '_' is 95, so "Etc/GMT+9" stands before
    // "Etc/GMT-1".
    const auto a = static_cast<unsigned char>(entry[i]);
    const auto b = static_cast<unsigned char>(name[i]);
    if (a != b) return a < b;
  }
  // Reached when one text begins the other: "Etc/GMT+1" comes before "Etc/GMT+10", while
  // "Etc/GMT+12" comes before "Etc/GMT+2" because the differing byte has already decided. Equal
  // texts give false, which lets the search stop at the entry itself.
  return entry.size() < name.size();
}

// Binary search for the first entry that is not before the name. The answer stays within first to
// first + count while the window shrinks to nothing. A name after the whole table moves first
// through 223, 335, 391, 419, 433, 440 and 443 to 445, which is no valid index, so callers must
// check the result before reading the table.
std::size_t lowerBound(std::string_view name) {
  std::size_t first = 0;
  std::size_t count = kCalendarZoneCount;
  while (count > 0) {
    const std::size_t half = count / 2;
    if (entryBefore(kCalendarZones[first + half], name)) {
      // The middle entry is before the name, so it is dropped together with the half below it;
      // without the + 1 a window of one entry would never shrink.
      first += half + 1;
      count -= half + 1;
    } else {
      // The middle entry may itself be the answer. It leaves the window, but first + count still
      // points at it, so it is returned if all entries below it prove smaller.
      count = half;
    }
  }
  return first;
}

bool isCalendarZone(std::string_view name) {
  const std::size_t index = lowerBound(name);
  // The bound is tested first, because a name after the last entry gives an index one past the
  // table. The comparison is exact, so a different case or a partial name does not count.
  return index < kCalendarZoneCount && kCalendarZones[index] == name;
}

// The table entry for each canonical identity the system's zone database gives a table entry.
const std::map<std::string, std::string_view, std::less<>>& entriesByCanonicalId() {
  // Built once, on the first call, since it asks the platform about all 445 entries. Later calls
  // share the same map, so a zone database that changes while the program runs is not noticed. The
  // string views in it point at literals of the table and stay valid for the whole run.
  static const std::map<std::string, std::string_view, std::less<>> byId = [] {
    std::map<std::string, std::string_view, std::less<>> map;
    for (std::string_view entry : kCalendarZones) {
      std::string id = platform::canonicalTimeZoneId(entry);
      // An entry without a canonical identity is left out, otherwise unknown entries would meet
      // under the empty key. When two entries share an identity, emplace keeps the one already
      // there, so the earlier name in byte order stands for both.
      if (!id.empty()) map.emplace(std::move(id), entry);
    }
    return map;
  }();
  return byId;
}

}  // namespace

// Gives the position of a zone in the sorted table, for example 0 for "Africa/Abidjan" and 12 for
// "Africa/Cairo". The name must be spelled as in the table: aliases are not resolved here, so a
// name from the system has to go through calendarZoneForSystemName first.
std::size_t calendarZoneIndex(std::string_view name) {
  const std::size_t index = lowerBound(name);
  if (index >= kCalendarZoneCount || kCalendarZones[index] != name) {
    throw std::invalid_argument("Unsupported calendar zone");
  }
  return index;
}

// Tries the cheapest answer first: the name itself, then its canonical identity, then the table
// entry that shares this identity, and last the fallback zone. An unknown name therefore never
// throws here, unlike in calendarZoneIndex.
std::string calendarZoneForSystemName(std::string_view name) {
  // A name from the table is returned before the platform is asked, so it keeps its own spelling
  // even where the system database links it to another zone.
  if (isCalendarZone(name)) return std::string(name);
  const std::string canonical = platform::canonicalTimeZoneId(name);
  // An empty identity means the platform could not place the name, so there is nothing to look up.
  if (canonical.empty()) return std::string(kFallbackCalendarZone);
  // The system database may name a zone by an older alias ("Asia/Calcutta") or by one of
  // several links ("UTC", "Etc/Universal"): the table entry with the same identity stands for it.
  if (isCalendarZone(canonical)) return canonical;
  // Needed when the canonical name is missing from the table but a table entry resolves to the
  // same one. Only this path pays for building the map.
  const auto& byId = entriesByCanonicalId();
  if (const auto found = byId.find(canonical); found != byId.end()) return std::string(found->second);
  // The system knows the zone, but no table entry shares its identity.
  return std::string(kFallbackCalendarZone);
}

// The host's zone name is asked for at every call and not kept, so a changed system zone can show
// in the next answer. A caller that needs a steady zone has to store the result.
std::string systemCalendarZone() { return calendarZoneForSystemName(platform::hostTimeZoneName()); }

}  // namespace yorl
