// The star-catalog dialog as the tests drive it: a session on the headless
// backend, a temporary folder for the catalog files a test writes, the
// typed answers, and what a test reads afterwards (the screen, the table's
// header, a lookup).
#pragma once

#include <gtest/gtest.h>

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
