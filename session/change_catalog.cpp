#include "session/change_catalog.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "catalog/catalog_record.hpp"
#include "catalog/catalog_search.hpp"
#include "catalog/find_object.hpp"
#include "catalog/load_next_block.hpp"
#include "session/session.hpp"
#include "time/angle_text.hpp"

namespace cx {

namespace {

constexpr int kAnswerWidth = 16;

// The files behind catalog numbers 1..10. Catalog 1 takes only the first
// 200 stars of STAR1.CAT (the bright stars, like the built-in table);
// catalog 2 the whole file.
constexpr std::array<const char*, 10> kCatalogFiles = {
    "STAR1.CAT       ", "STAR1.CAT       ", "RADIO1.CAT      ", "MESSIER.CAT     ", "$USER.CAT       ",
    "$USER.CAT       ", "$USER.CAT       ", "$USER.CAT       ", "$USER.CAT       ", "$USER.CAT       ",
};

// 15('****'): the first star falls on the record's control position and
// is not shown, so the screen shows 59.
Layout asterisk_line() { return Layout().A(std::string(60, '*')); }

bool all_blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// The loading steps speak in messages: on the screen each line stands as
// the layout puts it, and a run without a screen gets them on standard
// error.
void say(Console& console, const Layout& layout) {
  for (std::size_t i = 0; i < layout.line_count(); ++i) {
    const std::string_view record = layout.line(i);
    console.message(record.empty() ? record : record.substr(1));
  }
}

void show_error(Console& console, const Layout& line) {
  say(console, asterisk_line());
  say(console, line);
  say(console, asterisk_line());
}

}  // namespace

// Steps of the dialog from opening the file to the count of objects in
// memory. False when the dialog ends there (the file or its header failed).
// The new file is opened and its header checked on a channel of its own:
// until it has passed, the catalog in use (channel and table) is not
// touched, so a failed F9 leaves it working, paging included.
bool load_catalog(Console& console, ObjectTable& table, CatalogChannel& channel, const std::string& file_name) {
  CatalogChannel candidate;
  if (!candidate.open(catalog_path(file_name))) {
    show_error(console, Layout().X(5).A(" Error opening catalog file: ").A(file_name));
    return false;
  }
  return load_opened_catalog(console, table, channel, std::move(candidate), file_name);
}

bool load_opened_catalog(Console& console, ObjectTable& table, CatalogChannel& channel, CatalogChannel candidate,
                         const std::string& file_name) {
  say(console, Layout().A(" Successfully opened catalog file: ").A(file_name));

  CatalogRecordBytes header{};
  const bool header_read = candidate.read_record(1, header);
  std::int16_t n_records = header_read ? parse_integer(header_count_text(header)) : 0;
  const std::string id = header_catalog_id(header);
  if (!header_read || n_records < 1 || all_blank(id)) {
    show_error(console, Layout().X(5).A(" Error in header record in catalog file: ").A(file_name));
    return false;
  }
  if (table.header.catalog_number == 1) n_records = kTableSlots;

  say(console, Layout()
                   .A(" Catalog ID is: ")
                   .A(shown_catalog_text(id))
                   .end_line()
                   .A(" Number of data records to be processed is: ")
                   .I(n_records, 5));

  // A header may promise more records than the file holds: only those
  // there are used, so that paging wraps at the file's real end. The
  // first missing record is reported as a record that failed to load.
  const long in_file = std::max(candidate.records_in_file() - 1, 0L);
  const long usable = std::min<long>(n_records, in_file);
  ObjectTable loaded = table;
  const int in_memory = static_cast<int>(std::min<long>(usable, kTableSlots));
  long failed = read_block(loaded, candidate, 1, in_memory);
  if (failed == 0 && usable < n_records) failed = usable + 2;
  ObjectTableHeader& h = loaded.header;
  h.first_record = 1;
  h.last_record = static_cast<std::int16_t>(usable);
  h.first_in_memory = 1;
  if (failed == 0) {
    h.last_in_memory = static_cast<std::int16_t>(in_memory);
    say(console, Layout().A(" Data for ").I(in_memory, 3).A(" objects now in memory.").end_line());
  } else {
    // Three columns hold the record numbers of a catalog of up to 997
    // records; a longer one gets the columns its number needs.
    const int width = std::max(3, static_cast<int>(std::to_string(failed).size()));
    show_error(console, Layout().X(6).A("Error at record ").I(failed, width).A(" in catalog file ").A(file_name));
    // No record read means none in memory: no slot of the table before
    // may pass for the new catalog's first object.
    h.last_in_memory = static_cast<std::int16_t>(std::min<long>(failed - 2, in_memory));
    say(console, Layout().A(" Data for ").I(h.last_in_memory, 3).A(" Objects now in memory.").end_line());
  }
  // The new catalog has passed: it replaces the old one, channel and table together.
  channel = std::move(candidate);
  table = loaded;
  return true;
}

namespace {

// The listing line of catalog record `i`, read straight from the file. A
// record that is not in the file shows its number and a marker, never the
// fields of another record.
// The catalog listing's RA to 0.0001 s and Dec to 0.001 arcsec, as stored.
constexpr SexagesimalFormat kCatalogRa{kHoursAsTime, kNoSignInOneCircle, 2, 4, 16};
constexpr SexagesimalFormat kCatalogDec{kDegreesAsArc, kPlusMinusSign, 2, 3, 16};

Layout listing_line(const CatalogChannel& channel, long i) {
  constexpr std::size_t kNamesAndPlace = 40;  // names 1-3, RA, Dec
  CatalogRecordBytes bytes{};
  Layout line;
  line.I(i, 6);
  if (!channel.read_record_prefix(i + 1, kNamesAndPlace, bytes)) {
    return line.X(3).A("*** record not in file ***");
  }
  const CatalogObject o = decode_object_record(bytes);
  for (const auto* name : {&o.name1, &o.name2, &o.name3}) {
    line.X(3).A(shown_catalog_text(std::string_view(name->data(), name->size())));
  }
  line.A(sexagesimal_text(o.ra_hours, kCatalogRa));
  line.A(sexagesimal_text(o.dec_degrees, kCatalogDec));
  return line;
}

void list_catalog(Console& console, const ObjectTable& table, const CatalogChannel& channel,
                  const std::string& file_name) {
  console.clear_window(0, 0, 79, 24);
  console.show(Layout()
                   .X(23)
                   .A("Catalog File ")
                   .A(file_name, kAnswerWidth)
                   .end_line()
                   .end_line()
                   .X(1)
                   .A("Number")
                   .X(3)
                   .A("Name 1")
                   .X(5)
                   .A("Name 2")
                   .X(5)
                   .A("Name 3")
                   .X(6)
                   .A("RA (J2000.0)")
                   .X(3)
                   .A("DEC (J2000.0)")
                   .end_line());
  const long count = long{table.header.last_record} - table.header.first_record + 1;
  for (long i = 1; i <= count; ++i) console.show(listing_line(channel, i));
}

}  // namespace

CatalogChoice choose_catalog(std::string_view answer16) {
  std::string answer(answer16.substr(0, std::min<std::size_t>(answer16.size(), kAnswerWidth)));
  answer.resize(kAnswerWidth, ' ');
  CatalogChoice choice;
  const std::int16_t c = parse_integer(answer);
  if (c >= 1) {
    choice.catalog_number = std::min<std::int16_t>(c, 10);
    choice.file_name = kCatalogFiles[static_cast<std::size_t>(choice.catalog_number - 1)];
  } else {
    choice.catalog_number = 99;
    choice.file_name = answer;
  }
  return choice;
}

void change_catalog(Console& console, ObjectTable& table, CatalogChannel& channel) {
  console.show_cursor();
  console.show(Layout().A(" Enter catalog number or file name of catalog: "));
  const std::string answer = console.read_file_name(kAnswerWidth);
  console.hide_cursor();
  if (all_blank(answer)) return;

  // The catalog number is changed before the file is tried and keeps its
  // new value when the file or its header fails.
  const CatalogChoice choice = choose_catalog(answer);
  table.header.catalog_number = choice.catalog_number;
  if (!load_catalog(console, table, channel, choice.file_name)) {
    // The main menu redraws the whole screen on return: wait first, so
    // that the error can be read.
    console.pause();
    return;
  }

  console.show_cursor();
  console.show(Layout().A(" Display list of all objects in catalog? [Yes / No]: "));
  const std::string yes = console.read_text(1);
  console.hide_cursor();
  if (yes != "Y" && yes != "y") return;

  list_catalog(console, table, channel, choice.file_name);
  console.pause();
}

void change_catalog(Session& session) { change_catalog(session.console, session.objects, session.catalog_file); }

}  // namespace cx
