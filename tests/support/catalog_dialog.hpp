// The star-catalog dialog as the tests drive it: a session on the headless
// backend, a temporary folder for the catalog files a test writes, the
// typed answers, and what a test reads afterwards (the screen, the table's
// header, a lookup).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "catalog/find_object.hpp"
#include "platform/headless.hpp"
#include "session/change_catalog.hpp"
#include "session/session.hpp"
#include "tests/support/catalog_fixture.hpp"
#include "tests/support/screen_grid.hpp"

namespace cx::testing {

// A line of asterisks as the dialog frames a load error with.
inline const std::string kAsteriskLine(59, '*');

// Two objects are the same when their catalog records are byte for byte.
inline bool same_object(const CatalogObject& a, const CatalogObject& b) {
  return encode_object_record(a) == encode_object_record(b);
}

// n right-aligned in `width` columns, as the dialog prints its counts.
inline std::string right_aligned(int n, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%*d", width, n);
  return buffer;
}

// The screen of a load that stopped at file record `failed_record`, which
// it could not read, up to the listing question and its answer.
inline ScreenGrid stopped_load_screen(const std::string& answer, const std::string& file, const std::string& id,
                                      int n_records, int failed_record, int in_memory,
                                      const std::string& listing_answer) {
  ScreenGrid g;
  g.at(7, 0, "Enter catalog number or file name of catalog: " + answer)
      .at(8, 0, "Successfully opened catalog file: " + file)
      .at(9, 0, "Catalog ID is: " + id)
      .at(10, 0, "Number of data records to be processed is: " + right_aligned(n_records, 5))
      .at(11, 0, kAsteriskLine)
      .at(12, 5, "Error at record " + right_aligned(failed_record, 3) + " in catalog file " + file)
      .at(13, 0, kAsteriskLine)
      .at(14, 0, "Data for " + right_aligned(in_memory, 3) + " Objects now in memory.")
      .at(16, 0, "Display list of all objects in catalog? [Yes / No]: " + listing_answer);
  return g;
}

// The screen after `file` opened but its header record was refused; the
// dialog then waits so that the error can be read.
inline ScreenGrid refused_header_screen(const std::string& answer, const std::string& file) {
  ScreenGrid g;
  g.at(7, 0, "Enter catalog number or file name of catalog: " + answer)
      .at(8, 0, "Successfully opened catalog file: " + file)
      .at(9, 0, kAsteriskLine)
      .at(10, 5, "Error in header record in catalog file: " + file)
      .at(11, 0, kAsteriskLine)
      .at(12, 0, kPause);
  return g;
}

class CatalogDialog : public ::testing::Test {
 protected:
  // The dialog as the menu starts it: the work area cleared, the cursor at
  // row 7. `answers` are typed lines; every one must be read.
  void run(std::initializer_list<const char*> answers) {
    for (const char* a : answers) keys.line(a);
    session->console.clear_window(0, 7, 79, 24);
    change_catalog(*session);
    EXPECT_EQ(keys.keys_left(), 0u) << "the dialog did not read every answer";
  }
  std::string screen() const { return session->console.screen().text(); }
  // A new program run: the screen, keys and table as at start.
  void restart() {
    session.reset();
    keys = HeadlessBackend();
    session = std::make_unique<Session>(keys);
  }
  // The screen when the dialog waited for key number n (0-based).
  std::string wait(std::size_t n) const { return n < keys.waits.size() ? keys.waits[n] : std::string(); }
  FoundObject find(std::string_view typed) { return find_object(*session, typed); }
  const ObjectTableHeader& header() const { return session->objects.header; }
  void expect_header(int catalog, int first, int last, int first_mem, int last_mem) const {
    EXPECT_EQ(header().catalog_number, catalog);
    EXPECT_EQ(header().first_record, first);
    EXPECT_EQ(header().last_record, last);
    EXPECT_EQ(header().first_in_memory, first_mem);
    EXPECT_EQ(header().last_in_memory, last_mem);
  }
  // The message of a paging read that failed at file record `failed_record`,
  // after which only records 1 to `last_searchable` can be searched.
  void expect_paging_failure(int failed_record, int last_searchable) const {
    const auto rows = screen_rows(screen());
    ASSERT_GE(rows.size(), 18u);
    EXPECT_EQ(rows[14], kAsteriskLine);
    EXPECT_EQ(rows[15], "    Error at record " + right_aligned(failed_record, 5) + " in catalog file");
    EXPECT_EQ(rows[16], kAsteriskLine);
    EXPECT_EQ(rows[17], "    Only catalog records 1 to " + std::to_string(last_searchable) + " can be searched.");
  }
  void expect_table_is_built_in() const {
    const ObjectTable built_in = ObjectTable::built_in();
    for (std::size_t s = 0; s < built_in.slots.size(); ++s) {
      ASSERT_TRUE(same_object(session->objects.slots[s], built_in.slots[s])) << "slot " << s + 1;
    }
  }

  TemporaryDirectory dir;
  HeadlessBackend keys;
  std::unique_ptr<Session> session = std::make_unique<Session>(keys);
};

}  // namespace cx::testing
